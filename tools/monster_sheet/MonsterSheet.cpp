// quorvale-monster-sheet: paints every monster kind's frames (and the boss attack objects)
// into one PNG contact sheet, so the procedural art can be looked at in one picture.
//
//   quorvale-monster-sheet [--kinds FILE] [--only NAME,...] [--attacks | --attacks-only] OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "art/monsters/MonsterArt.h"
#include "engine/assets/Paint.h"
#include "world/MonsterKinds.h"

namespace {

struct Cell {
    engine::Image image;
};

// Expects one 32-bit ARGB value a pixel with no gaps between rows. Returns false when the surface
// cannot be made or the PNG cannot be written; the surface is freed in either case of the write.
bool Save(const engine::Image& im, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, im.width, im.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // Copied row by row because SDL may pad the surface's rows: pitch counts bytes, while width
    // counts pixels.
    for (int y = 0; y < im.height; ++y)
        std::copy_n(&im.pixels[static_cast<std::size_t>(y) * im.width], im.width,
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

// Reads the options, picks the kinds, paints their frames into rows, measures the rows and then
// draws them on one sheet. Exits with 2 when no output path is given and 1 when the sheet cannot
// be written.
int main(int argc, char** argv) {
    std::string kindsPath = std::string(QUORVALE_SOURCE_DIR) + "/content/monsters/kinds.json";
    std::string out;
    std::vector<std::string> only;
    bool attacks = false, attacksOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--kinds" && i + 1 < argc) kindsPath = argv[++i];
        else if (a == "--attacks") attacks = true;
        else if (a == "--attacks-only") attacks = attacksOnly = true;
        else if (a == "--only" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) only.push_back(n);
        } else out = a;
    }
    if (out.empty()) {
        std::fprintf(stderr,
                     "usage: quorvale-monster-sheet [--kinds FILE] [--only A,B] [--attacks|--attacks-only] OUT.png\n");
        return 2;
    }
    const world::MonsterKinds table = world::MonsterKinds::Load(kindsPath);
    // These point into table, which must therefore outlive the list and stay unchanged.
    std::vector<const world::MonsterKind*> kinds;
    // An empty filter lets every kind through; otherwise the name must match exactly, case
    // included.
    auto want = [&](const world::MonsterKind& k) {
        return only.empty() || std::find(only.begin(), only.end(), k.name) != only.end();
    };
    for (const auto& k : table.kinds())
        if (want(k)) kinds.push_back(&k);
    for (const auto& k : table.bosses())
        if (want(k)) kinds.push_back(&k);
    if (!table.rare().name.empty() && want(table.rare())) kinds.push_back(&table.rare());

    // One row a kind: its frames side by side.
    std::vector<std::vector<engine::Image>> rows;
    for (const world::MonsterKind* k : kinds) {
        std::vector<engine::Image> row;
        const std::pair<const char*, int> frames[] = {{"idle", 0},    {"idle", 1},    {"walk", 0},
                                                      {"walk", 1},    {"damage", 0},  {"attack1", 0},
                                                      {"attack1", 1}, {"attack2", 0}, {"attack2", 1}};
        for (const auto& [pose, n] : frames) {
            // Among these poses only the attack ones begin with 'a'. An ordinary kind thus gets
            // the first five frames and a boss all nine.
            if (attacksOnly || (!k->boss && pose[0] == 'a')) continue;
            row.push_back(art::PaintMonster(k->look, pose, n));
        }
        // Each attack adds exactly four frames. The splitting below relies on that: with
        // --attacks-only a row holds nothing else, so its size is a multiple of four.
        if (attacks && k->boss)
            for (const art::BossAttackLook& a : k->attacks)
                for (int f = 0; f < 4; ++f) row.push_back(art::PaintBossAttack(a, f));
        // With --attacks-only an ordinary kind, or a boss without attacks, has nothing to show and
        // takes no row.
        if (row.empty()) continue;
        // A boss with three attacks has 12 images here, which become three rows of four. The
        // images are moved out, so row must not be used afterwards.
        if (attacksOnly && row.size() > 4) {
            // One attack object a row keeps the sheet narrow.
            for (std::size_t i = 0; i < row.size(); i += 4)
                rows.emplace_back(std::make_move_iterator(row.begin() + i), std::make_move_iterator(row.begin() + i + 4));
            continue;
        }
        rows.push_back(std::move(row));
    }
    // This pass must add up the same gaps as the drawing pass below, or images would be cut off.
    // Two frames 40 wide need 6 + 46 + 46 = 98 pixels. With no rows the width stays 0, hence the
    // minimum of 16 for the sheet.
    const int pad = 6;
    int width = 0, height = pad;
    for (const auto& row : rows) {
        int w = pad, h = 0;
        for (const auto& im : row) {
            w += im.width + pad;
            h = std::max(h, im.height);
        }
        width = std::max(width, w);
        height += h + pad;
    }
    // A soft sky-to-grass backdrop, like a hunting ground, so outlines and rims show.
    engine::Paint sheet(std::max(width, 16), std::max(height, 16));
    sheet.VerticalGradient(0, 0, sheet.width(), sheet.height(), engine::Paint::Rgb(0x9ccaf0),
                           engine::Paint::Rgb(0x7aa86a));
    int y = pad;
    for (const auto& row : rows) {
        int x = pad, h = 0;
        for (const auto& im : row) h = std::max(h, im.height);
        for (const auto& im : row) {
            // The ground line goes down first so the art covers it. Frames are aligned by their
            // feet: in a row at y 6 with height 64 the line is at 69, and a frame 40 high starts
            // at 30 and ends on 69.
            sheet.Rect(x, y + h - 1, im.width, 1, engine::Paint::Rgb(0x3a5a2a));
            sheet.Draw(im, x, y + h - im.height);
            x += im.width + pad;
        }
        y += h + pad;
    }
    if (!Save(sheet.image(), out)) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("%s: %zu kinds, %dx%d\n", out.c_str(), kinds.size(), sheet.width(), sheet.height());
    return 0;
}
