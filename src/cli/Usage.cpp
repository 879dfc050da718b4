#include "cli/Usage.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>
#include <span>
#include <string>

#include "GildmereBuildInfo.h"
#include "cli/Cli.h"
#include "roster/Convert.h"
#include "roster/Layout.h"
#include "roster/Proficiencies.h"

namespace gildmere::cli {

namespace {

std::string rangeText(std::int64_t low, std::int64_t high) { return numberToText(low) + " to " + numberToText(high); }

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string idList(std::span<const std::string_view> ids) {
    std::string list;
    for (const std::string_view id : ids) list += (list.empty() ? "" : ", ") + std::string(id);
    return list;
}

// `text` broken at spaces into lines of at most 100 columns, the lines after the first indented by
// `indent`, which the first line's start is at.
std::string wrapped(const std::string& text, std::size_t indent) {
    constexpr std::size_t kColumns = 100;
    std::string out;
    std::size_t column = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t length = end - start;
        if (column > indent && column + 1 + length > kColumns) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out.append(text, start, length);
        column += length;
        start = end + 1;
    }
    return out;
}

void printFields(std::ostream& out, bool forSet) {
    out << "\nSlots are 0 to 5; a slot is written only when it lies inside the party (below\n"
           "partyCount), its record is a character record of the version the save's edition\n"
           "expects, and its fields overlap neither the header, the party records nor another member.\n\nFields:\n";
    std::size_t width = 6;
    for (const CreField& f : kCreFields) width = std::max(width, f.rosterName.size());
    width += 2;
    out << "  " << padded("gold", width) << "Gold: " << rangeText(kGoldMin, kGoldMax)
        << (forSet ? " (no slot: gold=N or partyCP=N)" : " (shown as partyCP)") << '\n';
    out << "  " << padded("reputation", width) << "Reputation: " << rangeText(kReputationMin, kReputationMax)
        << " (no slot; the party's, stored times ten)\n";
    for (const CreField& f : kCreFields) {
        out << "  " << padded(std::string(f.rosterName), width) << f.label << ' ';
        if (!f.editable())
            out << rangeText(f.minValue(), f.maxValue()) << ", read-only";
        else if (f.isAbility())
            out << "3 to 25 (a number outside is held to 3 or 25, as the editor does)";
        else
            out << rangeText(f.minValue(), f.maxValue());
        if (f.rules.names != NameList::None) out << (forSet && f.editable() ? ", or a name" : ", shown by name");
        if (f.offsetV9 >= 0) out << "; not in a save of an unknown edition";
        out << '\n';
    }
    std::string text = "Proficiency: " + rangeText(0, kMaxStars) + " stars, for each weapon class ID the member has";
    if (forSet) text += " (\"proficiencies\" as a whole is read-only)";
    text += "; ID is the stats-list number (\"89\") in the later editions' saves, in the first game's one of " +
            idList(kFirstGameProficiencies) + ", in Icewind Dale's one of " + idList(kIcewindDaleProficiencies) +
            "; bits 3 to 5 of each (a dual-classed character's other stars) are kept; not in a save of an unknown "
            "edition";
    out << "  " << padded("prof.ID", width) << wrapped(text, width + 2) << '\n';
}

void printExitCodes(std::ostream& out) {
    out << "\nExit codes:\n";
    for (const ExitCodeText& e : exitCodeTexts()) out << "  " << e.code << "  " << e.meaning << '\n';
}

}  // namespace

void printUsage(std::ostream& out) {
    bool first = true;
    for (const Subcommand& c : subcommands()) {
        out << (first ? "usage: " : "       ") << "gildmere-cli " << c.name << ' ' << c.arguments << '\n';
        first = false;
    }
    out << "       gildmere-cli COMMAND --help\n"
           "       gildmere-cli --help | --version\n";
}

void printHelp(std::ostream& out) {
    out << "gildmere-cli " GILDMERE_VERSION
           ": reads and edits the party of a Baldur's Gate or Icewind Dale save\n"
           "(\"BALDUR.GAM\", \"ICEWIND.GAM\") with the editor's own logic, without windows.\n\n";
    printUsage(out);
    out << "\nCommands:\n";
    std::size_t width = 0;
    for (const Subcommand& c : subcommands()) width = std::max(width, c.name.size());
    for (const Subcommand& c : subcommands())
        out << "  " << padded(std::string(c.name), width + 2) << c.summary << '\n';
    printExitCodes(out);
}

void printHelp(std::ostream& out, const Subcommand& command) {
    out << "usage: gildmere-cli " << command.name << ' ' << command.arguments << "\n\n";
    if (!command.summary.empty())
        out << std::string(1, static_cast<char>(std::toupper(command.summary[0]))) << command.summary.substr(1)
            << ".\n";
    if (command.describe) command.describe(out);
    printExitCodes(out);
}

void printVersion(std::ostream& out) { out << "gildmere-cli " GILDMERE_VERSION "\n"; }

void describeShow(std::ostream& out) {
    out << "PATH is a file named BALDUR.GAM or ICEWIND.GAM (any letter case). The object holds the\n"
           "header (game, saveFolder, gameDays, gameHours, partyCP, partyCount, reputation) and one\n"
           "entry per slot under \"members\", with its weapon proficiencies under \"proficiencies\" (weapon\n"
           "class to stars); a field whose place in the character record depends on the record's\n"
           "version, and the proficiencies, are left out of a save of an unknown edition. "
           "\"unread\"\n"
           "lists what the file was too short to hold.\n"
           "Each member also lists its \"items\" (slot, resref, charges, identified), \"knownSpells\"\n"
           "and \"memorisedSpells\" (resref, type, level, memorised). With the game's data, found for\n"
           "the save or given with --game DIR (or GILDMERE_GAME_DIR), \"gameData\" names its folder and\n"
           "language, each item and spell has a \"name\", and each member \"className\", \"kitName\",\n"
           "\"raceName\" and \"proficiencyNames\"; a name the installation lacks is null.\n";
    printFields(out, false);
}

void describeSet(std::ostream& out) {
    out << "An ASSIGNMENT is gold=N, reputation=N, SLOT.FIELD=N or SLOT.prof.ID=N, for example 2.pcStr=18\n"
           "or 2.prof.89=3. Each value is typed into the editor's box and stored as the editor stores\n"
           "it; then the save is written in place, only the bytes that change. With --dry-run nothing\n"
           "is written.\n";
    printFields(out, true);
    out << "\nItems, spells and new proficiency effects grow or shrink a member's record; the file is\n"
           "then rewritten whole (only where it tiles, and proven before it is written):\n"
           "  N.item.add=RESREF[@SLOT]          a new item in SLOT or the first empty inventory slot\n"
           "  N.item.remove=SLOT                the item in SLOT (not the selected weapon's)\n"
           "  N.item.SLOT.identified=0|1        in place\n"
           "  N.item.SLOT.charges=C1[,C2[,C3]]  in place; charges not named stay\n"
           "  N.spell.learn=RESREF[:TYPE:LEVEL] type and level from the game's data (--game DIR), or given\n"
           "  N.spell.forget=RESREF             the known spell and its memorised copies\n"
           "  N.spell.memorise=RESREF           one more memorised copy, at the end of its row\n"
           "  N.spell.unmemorise=RESREF         its last memorised copy\n"
           "  N.prof.ID=S                       a proficiency the member lacks: a new effect (later editions)\n"
           "With --dry-run the map of the change is printed: tables that grew or shrank, moved offsets, the\n"
           "new size.\n";
    out << "\nNumbers use \".\" as the decimal point, whatever the locale.\n";
}

void describeBackups(std::ostream& out) {
    out << "Each entry holds the backup's id (for restore), its time as ISO 8601 UTC, its size in\n"
           "bytes and its path; a backup that fails its checks also has \"damaged\" with the reason,\n"
           "and a path that is not UTF-8 has its bytes in hex in \"pathBytes\". A backup is made\n"
           "before every write of a save, by the editor and by set; the newest 20 of each save are\n"
           "kept, older ones removed only once a write or restore succeeded.\n";
}

void describeRestore(std::ostream& out) {
    out << "ID is one of the ids that backups lists. The backup is checked (a save Gildmere knows,\n"
           "equal to the checksum recorded when it was made). The save as it is now is backed up first,\n"
           "so a restore can itself be undone; then the backup's bytes replace the save whole, keeping\n"
           "its owner, group and mode (through a link, its target's). A damaged backup, or a save with\n"
           "other names (hard links), is refused.\n";
}

int usageError(std::ostream& err) {
    printUsage(err);
    return kExitUsage;
}

}  // namespace gildmere::cli
