/*
 * Carries one protobuf message between memory and its encrypted file. Read sorts failures with
 * SaveRecovery: a missing file leaves writing allowed, a damaged one is first moved aside, and an
 * unreadable one sets mayWrite_ to false for the life of this object. Write checks that flag and
 * the shared gate, so Read has to come before the first Write for this protection to count.
 */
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

MessageFile::ReadOutcome MessageFile::Read(google::protobuf::MessageLite& message,
                                           std::string_view reset) {
    message.Clear();
    auto bytes = file_->Read();
    std::string why;
    if (!bytes) {
        const SaveReadState state = SaveRecovery::StateOf(bytes.error());
        if (state == SaveReadState::Missing) return state;
        if (state == SaveReadState::CannotRead) {
            mayWrite_ = false;
            SaveRecovery::StopSaving(file_->RelativeName(), bytes.error().message);
            return state;
        }
        why = std::string(engine::Describe(bytes.error().code));
    } else if (message.ParseFromArray(bytes->data(), static_cast<int>(bytes->size()))) {
        return ReadOutcome::Ok;
    } else {
        // A failed parse can leave some fields filled, so the message is emptied again.
        message.Clear();
        why = "not a valid " + message.GetTypeName();
    }
    // When this returns false, KeepAside has already closed the gate through StopSaving.
    if (!SaveRecovery::KeepAside(file_->Path(), file_->RelativeName(), why, reset)) {
        mayWrite_ = false;
        return ReadOutcome::CannotRead;
    }
    return ReadOutcome::Damaged;
}

void MessageFile::Write(const google::protobuf::MessageLite& message) {
    // Spares the serialising when the gate is already closed; TakeWrite asks again on the writer
    // thread, since the gate may close while the save waits.
    if (!mayWrite_ || !SaveFilesGate::WritesAllowed()) return;
    std::string bytes;
    if (!message.SerializeToString(&bytes)) {
        engine::LogError("{}: the {} could not be serialised", file_->RelativeName(),
                         message.GetTypeName());
        return;
    }
    file_->WriteLater(engine::AsBytes(bytes), {}, &SaveFilesGate::TakeWrite);
}

}  // namespace quillo
