#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/message_lite.h>

#include "engine/storage/EncryptedFile.h"

namespace quillo {

// The encrypted file of one message store: opened under the data folder with its folder created,
// read whole and parsed, and rewritten whole after each change. Writes are skipped once the save
// files' gate has closed.
class MessageFile {
public:
    enum class ReadOutcome { Ok, Missing, Unreadable };

    // Builds the full path, creates its folder when missing and opens the file object.
    MessageFile(std::string_view relativePath, std::string_view password);

    const std::filesystem::path& Path() const { return file_->Path(); }
    bool Exists() const { return file_->Exists(); }

    // Parses the file into message. A file that reads but does not parse counts as unreadable
    // and is logged; the message is then left cleared.
    ReadOutcome Read(google::protobuf::MessageLite& message) const;
    // Serialises and writes the whole message; a failed write is logged by the store below and
    // otherwise ignored, the state in memory staying authoritative.
    void Write(const google::protobuf::MessageLite& message);

private:
    std::unique_ptr<engine::EncryptedFile> file_;
};

}  // namespace quillo
