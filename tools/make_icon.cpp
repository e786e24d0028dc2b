// make_icon FILE [--size N]: draws the game's icon (N x N, default 256) from its generated art and saves it
// as a PNG. The build runs it for every icon size, so the package's and the web page's icons always match
// the art the game draws (and the window's icon, which is the same picture: engine/render/GameIcon).
#include <CLI/CLI.hpp>

#include "engine/render/GameIcon.h"
#include "engine/render/ImageData.h"

int main(int argc, char** argv) {
    CLI::App cli{"Draws the Crowdburst icon as a PNG"};
    std::string file;
    int size = 256;
    cli.add_option("file", file, "The PNG to write")->required();
    cli.add_option("--size", size, "Width and height in pixels")->check(CLI::Range(16, 1024));
    CLI11_PARSE(cli, argc, argv);
    return engine::SavePng(engine::DrawGameIcon(size), file) ? 0 : 1;
}
