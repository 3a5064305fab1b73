#pragma once

#include <string>

namespace quillo {

class ConfigTables;

class IRecordTypeId {
public:
    virtual ~IRecordTypeId() = default;
    virtual int GetTypeId() const = 0;
};

// Base of every table row and embedded record. Records are immutable: only their reading fills
// their fields.
class ConfigRecord : public IRecordTypeId {
public:
    virtual std::string ToString() const = 0;
    // No field refers to another table, so resolving links is empty.
    virtual void Resolve(const ConfigTables& /*tables*/) const {}

protected:
    ConfigRecord() = default;
    ConfigRecord(const ConfigRecord&) = default;
    ConfigRecord& operator=(const ConfigRecord&) = default;
};

}  // namespace quillo
