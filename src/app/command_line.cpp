/*
 * Reads the command line in two ways. AnswerStandardOptions checks every argument against the
 * table of known options, answers --help and --version, and rejects any other dash-argument.
 * ParseWindowedArgs fills StartOptions for the windowed mode with a seed and the first scene path.
 * Because the table records which options take a value, the first scan can skip that value, so a
 * value such as "-x" is not mistaken for an option.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/posix_env.h"

namespace {

// Options of either mode, with whether each takes a value.
struct KnownOption {
    const char* name;
    bool takesValue;
};
// Both modes' options must be listed here. An option missing from this table is reported as
// unknown by AnswerStandardOptions, even when the headless parser would accept it.
constexpr KnownOption kKnownOptions[] = {
    {"--headless", false}, {"--seed", true}, {"--size", true}, {"--script", true}, {"--clock", true},
};

// Matches whole arguments only, so "--seed=5" finds nothing and is then rejected as unknown
// because it starts with '-'.
const KnownOption* FindOption(const std::string& arg) {
    const auto it = std::find_if(std::begin(kKnownOptions), std::end(kKnownOptions),
                                 [&](const KnownOption& o) { return arg == o.name; });
    return it == std::end(kKnownOptions) ? nullptr : it;
}

// "-" alone names standard input where a file is expected, so it is not an option;
// a scene whose name starts with "-" is given as ./-name.gvl.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

std::string VersionText() { return std::string("Gravilune ") + GRAVILUNE_VERSION + "\n"; }

std::string UsageText() {
    return "Utilisation : gravilune [--seed N] [SCÈNE.gvl]\n"
           "        ou : gravilune --headless [--size LxH] [--script FICHIER] [--clock HH:MM] [--seed N] "
           "[SCÈNE.gvl]\n"
           "\n"
           "Laboratoire de physique : simulateur à N corps en deux dimensions et bac à sable.\n"
           "\n"
           "  SCÈNE.gvl          ouvre cette scène ; si une copie tourne déjà sur cet affichage,\n"
           "                     la scène lui est confiée et cette copie s'arrête\n"
           "  --seed N           graine du générateur de scènes (0 à 4294967295)\n"
           "  --headless         sans fenêtre, piloté par un script (captures PNG, états texte)\n"
           "  --size LxH         taille du bureau en mode --headless (1280x772 par défaut)\n"
           "  --script FICHIER   script du mode --headless (« - » ou absent : entrée standard)\n"
           "  --clock HH:MM      heure fixe de l'horloge en mode --headless\n"
           "  --help             affiche cette aide\n"
           "  --version          affiche le nom et la version\n"
           "\n"
           "Les scènes sont enregistrées dans le dossier des documents (XDG_DOCUMENTS_DIR,\n"
           "sinon ~/Documents), sous Gravilune/Scenes.\n"
           "\n"
           "Codes de sortie : 0 succès, 1 affichage impossible, 2 ligne de commande ou script invalide.\n";
}

// Scans left to right and the first decisive argument wins. "--help --bogus" prints the usage and
// gives 0, while "--bogus --help" gives kExitUsage.
std::optional<int> AnswerStandardOptions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << UsageText();
            return 0;
        }
        if (a == "--version") {
            out << VersionText();
            return 0;
        }
        if (const KnownOption* known = FindOption(a)) {
            // When a value-taking option is the last argument, this step runs past the end and the
            // loop stops without a complaint.
            if (known->takesValue) ++i;
            continue;
        }
        // Plain words, and "-" alone, fall through and are accepted here as scene paths.
        if (LooksLikeOption(a)) {
            err << "gravilune : option inconnue : " << a << "\n"
                << "Essayez « gravilune --help » pour en savoir plus.\n";
            return kExitUsage;
        }
    }
    return std::nullopt;
}

bool ParseWindowedArgs(const std::vector<std::string>& args, StartOptions& start, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size()) {
            char* end = nullptr;
            const unsigned long long v = std::strtoull(args[i + 1].c_str(), &end, 10);
            // Rejects trailing characters ("12a"), an empty value (strtoull leaves `end` at the
            // terminator, so the first test alone would accept it), a leading minus (strtoull
            // would negate it) and anything above 4294967295. An out-of-range input returns
            // ULLONG_MAX, so it fails the last test too.
            if (*end != 0 || args[i + 1].empty() || args[i + 1][0] == '-' || v > 0xFFFFFFFFull) {
                err << "gravilune : graine invalide : " << args[i + 1] << "\n";
                return false;
            }
            start.seed = static_cast<uint32_t>(v);
            ++i;
        } else if (start.scenePath.empty()) {
            start.scenePath = WidenPath(args[i]);  // only the first path counts
        }
    }
    return true;
}
