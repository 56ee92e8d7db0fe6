#pragma once

#include <QString>

#include <cstdint>

// What the TXF import tells its report: the file, the format version, the
// references it could not place and the rows it added.
class TxfReport {
public:
    virtual ~TxfReport() = default;

    virtual void Clear() = 0;
    virtual void SetFileName(const QString &fileName) = 0;
    virtual void SetVersion(const QString &version) = 0;
    virtual void AddRefNumber(std::int16_t refNumber, const QString &text) = 0;
    virtual void AddTableNGroup(const QString &tableName, const QString &groupName, std::int32_t entity) = 0;
    virtual void Display() = 0;
};
