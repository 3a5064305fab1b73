#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    CLI::App app{"Quillo"};
    bool headless = false;
    int frames = 0;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Frames to run headless before exiting");
    CLI11_PARSE(app, argc, argv);
    spdlog::info("quillo: {} frames", frames);
    return 0;
}
