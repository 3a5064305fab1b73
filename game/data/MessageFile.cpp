#include "game/data/MessageFile.h"

#include "engine/core/Log.h"
#include "game/config/DataPath.h"
#include "game/config/FileHelper.h"
#include "game/data/SaveFilesGate.h"

namespace quillo {

MessageFile::MessageFile(std::string_view relativePath, std::string_view password) {
    const std::filesystem::path& root = DataPath::Root();
    // Once the data is deleted, not even an empty folder comes back.
    if (SaveFilesGate::WritesAllowed()) {
        if (auto folder = FileHelper::EnsureDirectory(root / relativePath); !folder)
            engine::LogError("{}", folder.error().message);
    }
    file_ = std::make_unique<engine::EncryptedFile>(root, relativePath, password);
}

MessageFile::ReadOutcome MessageFile::Read(google::protobuf::MessageLite& message) const {
    auto bytes = file_->Read();
    if (!bytes) {
        return bytes.error().code == engine::StorageErrc::NotFound ? ReadOutcome::Missing
                                                                   : ReadOutcome::Unreadable;
    }
    if (!message.ParseFromArray(bytes->data(), static_cast<int>(bytes->size()))) {
        engine::LogError("{} does not hold a valid {}; it is treated as unreadable",
                         file_->RelativeName(), message.GetTypeName());
        message.Clear();
        return ReadOutcome::Unreadable;
    }
    return ReadOutcome::Ok;
}

void MessageFile::Write(const google::protobuf::MessageLite& message) {
    if (!SaveFilesGate::TakeWrite()) return;
    std::string bytes;
    if (!message.SerializeToString(&bytes)) {
        engine::LogError("{}: the {} could not be serialised", file_->RelativeName(),
                         message.GetTypeName());
        return;
    }
    (void)file_->Write(engine::AsBytes(bytes));
}

}  // namespace quillo
