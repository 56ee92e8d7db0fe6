#pragma once

#include <QString>

struct ClientHeaderRecord;

// The compression library's image exports, bound by the library's file name
// in the program folder at their first use. A library or export that cannot
// be bound gives 53 and failure says which file is missing.
namespace CompressionLibrary {

// The text file imploded into target behind the header's 128 bytes.
// 0 on success, else the library's error code.
int ImplodeImage(const QString &source, const QString &target, const ClientHeaderRecord &header,
                 QString &failure);

// The image's header read into header and the rest unpacked into target.
// A failure's code is described in failure.
int ExplodeImage(const QString &source, const QString &target, ClientHeaderRecord &header,
                 QString &failure);

// Every entry of a multi-file archive unpacked into folder (flag as the
// library takes it). 0 on success, else the library's error code.
int ExplodeFiles(const QString &archive, const QString &folder, int flag, QString &failure);

// One compressed file unpacked into destination. 0 on success; a failure's
// code is described in failure.
int UnCompress(const QString &source, const QString &destination, QString &failure);

// The dotted IPv4 address of the local host; empty when the library, its
// export or the address cannot be had.
QString GetLocalIP();

} // namespace CompressionLibrary
