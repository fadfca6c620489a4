// quorvale-balance: writes the balance table of the monster kinds (docs/balance.md).
//
//   quorvale-balance [--kinds FILE] [--catalogue FILE] [--skills FILE] [--out FILE] [--check]
//                    [--retune FILE]
//
// Without --out the document goes to standard output. --check prints the targets and
// exits with 1 when one is not met. --retune writes the kinds file with its tuned values
// recomputed from the balance rules (names, looks and levels kept) to FILE.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "BalanceModel.h"
#include "BalanceReport.h"
#include "BalanceTuner.h"
#include "SkillBalance.h"
#include "SwingDuel.h"
#include "engine/content/ContentReader.h"

// Exit codes: 0 when the work is done, 1 for unusable content, a file that cannot be written or a
// missed target under --check, 2 for a wrong command line.
int main(int argc, char** argv) {
    // The default paths start from the source folder fixed at build time, so they do not depend on
    // the working directory.
    const std::string content = std::string(QUORVALE_SOURCE_DIR) + "/content/";
    std::string kindsPath = content + "monsters/kinds.json";
    std::string cataloguePath = content + items::ItemCatalogue::kFile;
    std::string skillsPath = content + "prefabs/skills.json";
    std::string out, retune;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last fails its `i + 1 < argc` test and falls
        // through to the usage message. When an option is repeated, the last value wins.
        if (a == "--kinds" && i + 1 < argc) kindsPath = argv[++i];
        else if (a == "--catalogue" && i + 1 < argc) cataloguePath = argv[++i];
        else if (a == "--skills" && i + 1 < argc) skillsPath = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--check") check = true;
        else if (a == "--retune" && i + 1 < argc) retune = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: quorvale-balance [--kinds FILE] [--catalogue FILE] [--skills FILE] [--out FILE] "
                         "[--check] [--retune FILE]\n");
            return 2;
        }
    }
    engine::ContentErrors errors;
    auto catalogue = items::ItemCatalogue::LoadFile(cataloguePath, errors);
    std::vector<std::string> kindErrors;
    std::ifstream in(kindsPath, std::ios::binary);
    // The whole text is kept because --retune parses it a second time, as JSON, further down.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    world::MonsterKinds kinds = world::MonsterKinds::Parse(text, kindsPath, &kindErrors);
    for (const std::string& e : errors.lines()) std::fprintf(stderr, "%s\n", e.c_str());
    for (const std::string& e : kindErrors) std::fprintf(stderr, "%s\n", e.c_str());
    // Errors from both files are printed before giving up, so one run shows the problems of both.
    // Empty tables are refused even without an error message.
    if (!errors.empty() || !kindErrors.empty() || kinds.kinds().empty() || catalogue.empty()) {
        std::fprintf(stderr, "quorvale-balance: cannot use the content (see above)\n");
        return 1;
    }
    // Both tables are moved into the model here; from now on the kinds are reached through
    // model.kinds().
    const balance::BalanceModel model(std::move(catalogue), std::move(kinds));
    // Retuning ends the program before the duels and skills, so --out and --check have no effect
    // beside it.
    if (!retune.empty()) {
        // ordered_json keeps the keys in the order of the file. With exceptions turned off, a
        // parse error gives a discarded value instead of a throw.
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
        std::ofstream file(retune, std::ios::binary);
        file << balance::BalanceTuner::Format(balance::BalanceTuner(model).Retune(doc));
        if (!file) {
            std::fprintf(stderr, "quorvale-balance: cannot write %s\n", retune.c_str());
            return 1;
        }
        return 0;
    }
    // Every ordinary kind's swings, measured on the game's own engine with a fixed seed.
    balance::SwingTable swings;
    {
        balance::SwingDuel duel;
        // The table is keyed by kind name, which is how the report looks the swings up again.
        for (const world::MonsterKind& k : model.kinds().kinds()) swings[k.name] = duel.Measure(k);
    }
    std::vector<std::string> skillErrors;
    std::vector<balance::SkillSpec> skills =
        balance::SkillBalance::Load(skillsPath, content + "animations/Skill", skillErrors);
    for (const std::string& e : skillErrors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!skillErrors.empty() || skills.empty()) {
        std::fprintf(stderr, "quorvale-balance: cannot use the skills (see above)\n");
        return 1;
    }
    // The report is given a pointer to this object, so it must be declared first and outlive the
    // report.
    const balance::SkillBalance skillBalance(model, std::move(skills));
    const balance::BalanceReport report(model, std::move(swings), &skillBalance);
    bool ok = true;
    if (check) {
        for (const balance::BalanceCheck& c : report.Checks()) {
            std::printf("%s %s%s%s\n", c.ok ? "ok  " : "FAIL", c.what.c_str(), c.ok ? "" : ": ", c.detail.c_str());
            ok = ok && c.ok;
        }
        // --check alone prints the targets and stops; together with --out it goes on to write the
        // document too.
        if (out.empty()) return ok ? 0 : 1;
    }
    const std::string doc = report.Markdown();
    if (out.empty()) {
        std::cout << doc;
        return 0;
    }
    std::ofstream file(out, std::ios::binary);
    file << doc;
    if (!file) {
        std::fprintf(stderr, "quorvale-balance: cannot write %s\n", out.c_str());
        return 1;
    }
    // `ok` can turn false only under --check, so a plain --out run returns 0 even when the
    // document lists unmet targets.
    return ok ? 0 : 1;
}
