#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/message_lite.h>

#include "engine/storage/EncryptedFile.h"
#include "game/data/SaveRecovery.h"

namespace quillo {

// The encrypted file of one message store: opened under the data folder with its folder created,
// read whole and parsed, and rewritten whole after each change. Writes are skipped once the save
// files' gate has closed.
class MessageFile {
public:
    using ReadOutcome = SaveReadState;

    // Builds the full path, creates its folder when missing and opens the file object.
    MessageFile(std::string_view relativePath, std::string_view password);

    const std::filesystem::path& Path() const { return file_->Path(); }
    bool Exists() const { return file_->Exists(); }

    // Parses the file into message; unless Ok, the message is left cleared for the store's
    // defaults, which `reset` names for the log ("levels passed reset to 0"). A damaged file (or
    // one that does not parse) is kept aside first. A file that cannot be read, or one that could
    // not be kept aside, is never written over: that read returns CannotRead and saving stops.
    ReadOutcome Read(google::protobuf::MessageLite& message, std::string_view reset);
    // Serialises and writes the whole message; a failed write is logged by the store below and
    // otherwise ignored, the state in memory staying authoritative.
    void Write(const google::protobuf::MessageLite& message);

private:
    std::unique_ptr<engine::EncryptedFile> file_;
    bool mayWrite_ = true;
};

}  // namespace quillo
