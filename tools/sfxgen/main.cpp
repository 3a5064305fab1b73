// sfxgen: renders the short sound clips of JSON recipes into <out>/<clip>.wav.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "Synth.h"

namespace {

// A file that cannot be opened gives an empty string, which main then reports as invalid JSON.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Leaves the file untouched when its content is already right, so later steps see no change.
bool WriteIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::string content(bytes.begin(), bytes.end());
    // True means the file now holds the right content, whether or not it was written.
    if (std::filesystem::exists(file) && ReadAll(file) == content) return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

}  // namespace

// Renders the clips of all recipes and reports as many problems as it can in one run: a bad recipe
// or clip is counted and the loop goes on. Any failure makes the exit code 1.
int main(int argc, char** argv) {
    CLI::App app{"Renders sound clips from recipes"};
    std::filesystem::path outDir;
    std::filesystem::path stamp;
    std::vector<std::filesystem::path> recipes;
    app.add_option("--out", outDir, "Folder for <clip>.wav")->required();
    app.add_option("--stamp", stamp, "File touched after a successful run");
    app.add_option("recipes", recipes, "Recipe files")->required();
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(outDir);
    // Clip names seen across all recipes. ParseRecipe finds duplicates within one recipe; this set
    // finds them between recipes, where the later clip would overwrite the earlier one's file. It
    // also tells the cleanup what to keep.
    std::set<std::string> written;
    int failures = 0;
    for (const auto& file : recipes) {
        // With exceptions turned off, a syntax error gives a discarded value, which becomes an
        // ordinary error here.
        auto doc = nlohmann::json::parse(ReadAll(file), nullptr, false);
        auto recipe =
            doc.is_discarded()
                ? std::expected<sfxgen::Recipe, std::string>(std::unexpected("not valid JSON"))
                : sfxgen::ParseRecipe(doc);
        if (!recipe) {
            std::cerr << "sfxgen: " << file.string() << ": " << recipe.error() << "\n";
            ++failures;
            continue;
        }
        for (const sfxgen::Clip& clip : recipe->clips) {
            if (!written.insert(clip.name).second) {
                std::cerr << "sfxgen: " << file.string() << ": clip " << clip.name
                          << " defined twice\n";
                ++failures;
                continue;
            }
            auto wav =
                sfxgen::EncodeWav(sfxgen::Render(clip, recipe->sampleRate), recipe->sampleRate);
            if (!WriteIfChanged(outDir / (clip.name + ".wav"), wav)) {
                std::cerr << "sfxgen: cannot write " << clip.name << " into " << outDir << "\n";
                ++failures;
            }
        }
    }
    // Must come before the cleanup: the clips of a recipe that failed to parse are not in the set,
    // so their earlier files would be deleted.
    if (failures > 0) return 1;
    // Clips of removed recipes must not reach the package.
    for (const auto& entry : std::filesystem::directory_iterator(outDir)) {
        // Files with other extensions in the folder are left alone.
        if (entry.path().extension() == ".wav" && !written.contains(entry.path().stem().string())) {
            std::filesystem::remove(entry.path());
        }
    }
    // Rewritten on each successful run, even when no clip changed, so its time marks the last
    // success although the WAV files keep theirs.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << written.size() << " clips\n";
    return 0;
}
