#pragma once

#include <string>

#include "game/config/rows/ByteBuf.h"
#include "game/config/rows/ConfigRecord.h"
#include "game/config/rows/RecordSchema.h"

namespace quillo {

// The reading, type id and text every record has, from the record's own Fields() and kTypeId;
// a record derives from TableRecord<itself> and declares only its fields.
template <class Record>
class TableRecord : public ConfigRecord {
public:
    static ReadResult<Record> Deserialize(ByteBuf& buf) { return RecordSchema::Read<Record>(buf); }
    int GetTypeId() const override { return Record::kTypeId; }
    std::string ToString() const override {
        return RecordSchema::Text(static_cast<const Record&>(*this));
    }

protected:
    TableRecord() = default;
};

}  // namespace quillo
