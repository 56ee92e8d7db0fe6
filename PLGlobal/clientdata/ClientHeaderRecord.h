#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The fixed 128-byte client header: the whole status record beside a client
// file and the head of every data image. Texts are held as characters and
// stored one byte per character, blank-padded; a field never assigned is
// stored as zero bytes.
struct ClientHeaderRecord {
    static constexpr int Size = 128;

    // Exclusive-or mask of the stored SSN number; every writer and reader
    // of the record uses this one value.
    static constexpr std::int32_t SsnMask = 0x6B2F;

    // Field widths and offsets on disk.
    static constexpr int FileDateOffset = 21, FileDateWidth = 11;
    static constexpr int ClientIdOffset = 41, ClientIdWidth = 13;
    static constexpr int LastNameOffset = 54, LastNameWidth = 29;
    static constexpr int FirstNameOffset = 83, FirstNameWidth = 29;
    static constexpr int SsnOffset = 112;

    std::optional<QString> FileDate; // "mm/dd/yy"; unset in a data image
    QString ClientId;
    QString LastName;
    QString FirstName;
    std::int32_t SSN = 0; // folded and masked

    // Digits of the first 11 characters as one number (dashes and other
    // characters skipped). Throws VbError 6 when it exceeds 32 bits.
    static std::int32_t FoldSsn(const QString &ssn);
    // Folds and masks an SSN text into the SSN field.
    void SetSsn(const QString &ssn);
    // The unmasked number as "999-99-9999" (its nine lowest digits).
    QString SsnText() const;

    QByteArray ToBytes() const;
    // Reads the first 128 bytes (missing bytes count as zero); texts trimmed,
    // a blank or zero file date read as unset.
    static ClientHeaderRecord FromBytes(const QByteArray &bytes);
};
