/*
 * Builds synthetic station datasheet files as editable drafts and damages them in set ways.
 * SheetMaker writes each station's lines with trailing marks that differ from one another and
 * takes every random choice from its own generator, so a file depends only on the maker's seed and
 * the order of calls. randomFile and updateFile build drafts, then damaged draws faults and
 * stations near an anchor and hands each to apply. apply passes the fault to damageHeader,
 * changeEnds or addLine and records its name and kind in the file. FileDraft::bytes joins lines
 * and their ends into the file's text, and keepOneHeaderRead checks that text after the damage.
 */
#include "tests/readers/damaged_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace damage {

namespace {

const std::string kHeader = "1        Quarndale Geomark Bureau,   Retrieval Date = MARCH 3, 2005";
const std::string kHeaderStart = "1        Quarndale Geomark Bureau";

constexpr const char* kNames[] = {
    "damaged header",
    "header cut to 20 characters",
    "header cut to 30 characters",
    "header cut before its comma",
    "missing header",
    "empty line as 3rd line",
    "empty line as 7th line",
    "empty line in the middle",
    "empty line as last line",
    "garbled line as 3rd line",
    "garbled line as 7th line",
    "garbled line in the middle",
    "garbled line as last line",
    "DATABASE line as 3rd line",
    "DATABASE line as 7th line",
    "DATABASE line in the middle",
    "DATABASE line as last line",
    "stray line of the station before as first body line",
    "stray line of the station before in the middle",
    "stray line of the station before as last line",
    "stray line of the station after as first body line",
    "stray line of the station after in the middle",
    "stray line of the station after as last line",
    "stray line of no station's PID as first body line",
    "stray line of no station's PID in the middle",
    "stray line of no station's PID as last line",
    "stray DESIGNATION line of the station before",
    "stray DESIGNATION line of the station after",
    "stray DESIGNATION line of no station's PID",
    "line over 149 characters",
    "line over 149 characters, a header's text at 149",
    "line over 254 characters",
    "line over 254 characters, a header's text at 254",
    "line over 149 characters, then a stray line",
    "a bare CR line end",
    "an LF-only line end",
    "a station of bare CR line ends",
    "a station of LF-only line ends",
    "a file of bare CR line ends",
    "a file of LF-only line ends",
    "no line end at the file's end",
};
// A Fault added to the enum without its name here stops the build.
static_assert(std::size(kNames) == static_cast<std::size_t>(Fault::Count));

// The offsets where a reader that reads a file from its start fills its
// buffer again: a first block of 4 KiB, each next one twice the last, up to
// 256 KiB.
constexpr std::array<std::uint64_t, 7> kBufferEnds = {4096, 12288, 28672, 61440, 126976, 258048, 520192};

std::string pick(std::mt19937& random, std::initializer_list<const char*> texts)
{
    // The draw is taken modulo the count, so with three texts a draw of 7 picks the second (7 % 3
    // = 1).
    return *(texts.begin() + random() % texts.size());
}

std::size_t middleOf(const SheetDraft& sheet)
{
    // The index lies halfway through the body and skips a header if there is one: a headed sheet
    // of 9 lines gives 1 + (9 - 1) / 2 = 5.
    return sheet.bodyStart() + (sheet.lines.size() - sheet.bodyStart()) / 2;
}

std::size_t sizeOf(const SheetDraft& sheet)
{
    // Line ends count too, so each CRLF line weighs two bytes more than its text.
    std::size_t size = 0;
    for (const DraftLine& line : sheet.lines)
        size += line.text.size() + line.end.size();
    return size;
}

// A body line of `length` characters (its mark last) holding `inside` at
// index `at`, where a read of that many characters would end.
std::string longLine(const std::string& pid, std::size_t length, std::size_t at, const std::string& inside,
                     const std::string& mark)
{
    // The prefix is padded with x up to `at`, or cut back if it is longer, so `inside` begins
    // exactly at index `at`. y padding then brings the line with its mark up to `length`, and a
    // line already longer stays as it is.
    std::string text = " " + pid + "  long remark ";
    text.resize(at, 'x');
    text += inside;
    if (text.size() + mark.size() < length)
        text.resize(length - mark.size(), 'y');
    return text + mark;
}

void insertAt(SheetDraft& sheet, std::size_t index, const std::string& text)
{
    // An index past the end appends, so asking for index 6 on a five-line sheet adds the line
    // last.
    index = std::min(index, sheet.lines.size());
    sheet.lines.insert(sheet.lines.begin() + static_cast<std::ptrdiff_t>(index), DraftLine{text});
}

void setEnds(SheetDraft& sheet, const std::string& end)
{
    for (DraftLine& line : sheet.lines)
        line.end = end;
}

bool isEndFault(Fault fault)
{
    // Relies on the enum order: every fault from BareCrEnd on, NoFinalLineEnd included, changes
    // line ends, not lines.
    return fault >= Fault::BareCrEnd;
}

void damageHeader(SheetDraft& sheet, Fault fault)
{
    // The front line is the header here because apply never sends a header fault to a headless
    // sheet.
    std::string& header = sheet.lines.front().text;
    switch (fault) {
    case Fault::DamagedHeader:
        if (header.size() > 20)
            header[20] = '_'; // "Geomark" becomes "G_omark"
        break;
    case Fault::HeaderCut20:
        // min keeps resize from lengthening a header already shorter than the cut.
        header.resize(std::min<std::size_t>(header.size(), 20));
        break;
    case Fault::HeaderCut30:
        header.resize(std::min<std::size_t>(header.size(), 30));
        break;
    case Fault::HeaderWithoutComma:
        // kHeaderStart is the header up to its comma, so the cut keeps that prefix and drops the
        // rest of the header, mark included.
        header.resize(std::min(header.size(), kHeaderStart.size()));
        break;
    default:
        sheet.lines.erase(sheet.lines.begin());
        sheet.headed = false;
        break;
    }
}

// The PID of a stray line: of the station before or after, or of none
// (also where there is no station before or after).
std::string strayPid(const FileDraft& file, std::size_t at, int whose, SheetMaker& maker)
{
    // whose is 0 for the station before, 1 for the one after, 2 for none. The first or last
    // station asking for a missing neighbour also gets an unrelated PID.
    if (whose == 0 && at > 0)
        return file.sheets[at - 1].pid;
    if (whose == 1 && at + 1 < file.sheets.size())
        return file.sheets[at + 1].pid;
    return maker.unrelatedPid();
}

void addLongLine(SheetDraft& sheet, Fault fault, SheetMaker& maker)
{
    auto& random = maker.random();
    const std::string mark = maker.mark();
    const bool header = fault == Fault::LongLine149Header || fault == Fault::LongLine254Header;
    const std::size_t cut = fault == Fault::LongLine254 || fault == Fault::LongLine254Header ? 254 : 149;
    // Before it is raised to fit, a line cut at 149 is 150 to 253 characters long and one cut at
    // 254 is 255 to 654.
    const std::size_t length = cut == 149 ? 150 + random() % 104 : 255 + random() % 400;
    // Header variants place the whole header text at the cut, the others a PID line of an
    // unrelated PID, so the text from the cut on looks like a header or like another station's
    // line.
    const std::string inside = header ? kHeader : " " + maker.unrelatedPid() + "  PID         -  inside";
    insertAt(sheet, middleOf(sheet),
             longLine(sheet.pid, std::max(length, cut + inside.size() + mark.size()), cut, inside, mark));
}

void changeEnds(FileDraft& file, SheetDraft& sheet, Fault fault, std::mt19937& random)
{
    switch (fault) {
    case Fault::BareCrEnd:
    case Fault::LfEnd: {
        const std::size_t choice = random() % 3;
        // The one changed end falls on the first, middle or last line, one in three each. The min
        // matters for a headed one-line sheet, whose middle index 1 is clamped to 0.
        const std::size_t index = choice == 0 ? 0 : choice == 1 ? middleOf(sheet) : sheet.lines.size() - 1;
        sheet.lines[std::min(index, sheet.lines.size() - 1)].end = fault == Fault::BareCrEnd ? "\r" : "\n";
        break;
    }
    case Fault::BareCrStation:
        setEnds(sheet, "\r");
        break;
    case Fault::LfStation:
        setEnds(sheet, "\n");
        break;
    case Fault::BareCrFile:
    case Fault::LfFile:
        // `at` plays no part here: every line of every sheet changes, including lines that other
        // faults added.
        for (SheetDraft& each : file.sheets)
            setEnds(each, fault == Fault::BareCrFile ? "\r" : "\n");
        break;
    default:
        // Only NoFinalLineEnd lands here; bytes then drops the last line's end, whatever its
        // length.
        file.finalLineEnd = false;
        break;
    }
}

void addLine(FileDraft& file, std::size_t at, Fault fault, SheetMaker& maker)
{
    SheetDraft& sheet = file.sheets[at];
    // The empty, garbled and DATABASE faults are numbered 0 to 11. kind % 4 picks the place and
    // the range picks the text: GarbledLine7 is 5, so index 6 (the 7th line) and garbled text.
    const int kind = static_cast<int>(fault) - static_cast<int>(Fault::EmptyLine3);
    if (fault <= Fault::DatabaseLineLast) {
        // On a sheet shorter than the index, insertAt appends the line instead.
        const std::size_t places[] = {2, 6, middleOf(sheet), sheet.lines.size()};
        const std::size_t index = places[kind % 4];
        // The empty line carries no mark; the garbled and DATABASE lines end in one.
        const std::string text = kind < 4   ? ""
                                 : kind < 8 ? "~#\xb5 garbled" + maker.mark()
                                            : " DATABASE = NGSIDB" + maker.mark();
        insertAt(sheet, index, text);
    } else if (fault <= Fault::StrayUnrelatedLast) {
        // stray / 3 picks whose PID (before, after, none) and stray % 3 the place (first body
        // line, middle, end). StrayAfterMiddle is stray 4: after, middle.
        const int stray = static_cast<int>(fault) - static_cast<int>(Fault::StrayBeforeFirst);
        const std::string pid = strayPid(file, at, stray / 3, maker);
        const std::size_t index = stray % 3 == 0   ? sheet.bodyStart()
                                  : stray % 3 == 1 ? middleOf(sheet)
                                                   : sheet.lines.size();
        insertAt(sheet, index, " " + pid + "  PID         -  " + pid + " stray" + maker.mark());
    } else if (fault <= Fault::StrayDesignationUnrelated) {
        // The offset gives 0, 1 or 2, the same whose code that strayPid takes.
        const std::string pid =
            strayPid(file, at, static_cast<int>(fault) - static_cast<int>(Fault::StrayDesignationBefore), maker);
        insertAt(sheet, middleOf(sheet), " " + pid + "  DESIGNATION -  MARK " + pid + " stray" + maker.mark());
    } else if (fault == Fault::LongLineThenStray) {
        addLongLine(sheet, Fault::LongLine149, maker);
        const std::string pid = strayPid(file, at, 1, maker);
        // middleOf counts the long line inserted just before, so the stray lands directly after it
        // or one line later.
        insertAt(sheet, middleOf(sheet) + 1, " " + pid + "  PID         -  " + pid + " stray" + maker.mark());
    } else {
        // Reached by LongLine149 through LongLine254Header.
        addLongLine(sheet, fault, maker);
    }
}

FileDraft damaged(FileDraft file, SheetMaker& maker, std::size_t anchor, const std::vector<Fault>& menu, int count)
{
    auto& random = maker.random();
    std::vector<std::pair<Fault, std::size_t>> faults;
    const std::size_t stations = file.sheets.size();
    for (int i = 0; i < count; ++i) {
        const unsigned where = random() % 4;
        // The first fault always goes to the anchor. Each later one goes to the anchor with chance
        // 1/2, to the station after with 1/4, or to any station with 1/4.
        std::size_t at = i == 0 || where < 2 ? anchor : where == 2 ? anchor + 1 : random() % stations;
        if (at >= stations)
            at = anchor > 0 ? anchor - 1 : anchor;
        // Each fault is drawn independently from the whole menu, so one fault can be drawn twice.
        faults.emplace_back(menu[random() % menu.size()], at);
    }
    // Line ends last, so that they reach the lines the other faults add.
    std::stable_sort(faults.begin(), faults.end(),
                     [](const auto& a, const auto& b) { return !isEndFault(a.first) && isEndFault(b.first); });
    for (const auto& [fault, at] : faults)
        apply(file, fault, at, maker);
    return file;
}

} // namespace

const char* nameOf(Fault fault)
{
    return kNames[static_cast<std::size_t>(fault)];
}

std::string pidOf(int number)
{
    char text[16];
    // Zero-padded to four digits: 7 gives AA0007.
    std::snprintf(text, sizeof text, "AA%04d", number);
    return text;
}

std::string SheetMaker::mark()
{
    char text[16];
    // Each call advances the serial, so a maker's first mark is " o00001." for version 'o' and no
    // two marks of one maker are equal.
    std::snprintf(text, sizeof text, " %c%05d.", version_, ++serial_);
    return text;
}

std::string SheetMaker::unrelatedPid()
{
    char text[16];
    // The counter wraps at 1000: a maker gives ZZ9001 up to ZZ9999, then ZZ9000, and repeats from
    // there. 'o' makers use 9 and others 8, keeping the two files' unrelated PIDs apart.
    std::snprintf(text, sizeof text, "ZZ%c%03d", version_ == 'o' ? '9' : '8', ++unrelated_ % 1000);
    return text;
}

SheetDraft SheetMaker::make(const std::string& pid, int remarks)
{
    SheetDraft sheet{pid, true, {}};
    const std::string p = " " + pid;
    const auto add = [&](const std::string& text) { sheet.lines.push_back({text}); };
    // The header gets a mark of its own too, so the headers of two stations differ.
    add(kHeader + mark());
    // Three sheets in ten get a SACS line. This draw and the picks below take random_ in a fixed
    // order, so a seed always yields the same sheets.
    if (random_() % 10 < 3)
        add(p + "  SACS        -  This station is a Secondary Airport Control Station." + mark());
    add(p + "  DESIGNATION -  MARK " + pid + mark());
    add(p + "  PID         -  " + pid + mark());
    // Key lines hold their key alone: the splits compare it whole.
    add(p + "  STATE/COUNTY-  " + pick(random_, {"KS/RENO", "KS/HARVEY", "KS/ELK"}));
    add(p + "  USGS QUAD   -  " + pick(random_, {"NORTH", "SOUTH", "WEST"}));
    add(p + "* NAD 83(1992)-  " + pick(random_, {"38", "39", "41"}) +
        " 47 48.99469(N)    098 12 30.87742(W)     ADJUSTED");
    add(p + "  HORZ ORDER  -  " + pick(random_, {"FIRST", "SECOND", "THIRD"}) + mark());
    add(p + "  VERT ORDER  -  " + pick(random_, {"FIRST     CLASS I", "SECOND    CLASS 0", "THIRD"}) + mark());
    for (int i = 0; i < remarks; ++i)
        add(p + "  remark" + mark());
    return sheet;
}

std::string FileDraft::bytes() const
{
    std::string out;
    std::size_t lastEnd = 0;
    for (const SheetDraft& sheet : sheets)
        for (const DraftLine& line : sheet.lines) {
            out += line.text;
            out += line.end;
            lastEnd = line.end.size();
        }
    // lastEnd is the end of the last line written, so exactly that end, one or two bytes, is cut;
    // with no lines at all lastEnd stays 0 and nothing is cut.
    if (!finalLineEnd)
        out.resize(out.size() - lastEnd);
    return out;
}

std::string FileDraft::describe() const
{
    // The whole text is built again here just to count its bytes.
    std::string text = std::to_string(sheets.size()) + " stations, " + std::to_string(bytes().size()) + " bytes";
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

FileDraft plainFile(SheetMaker& maker, int count, int remarks)
{
    FileDraft file;
    for (int i = 0; i < count; ++i)
        file.sheets.push_back(maker.make(pidOf(i), remarks));
    return file;
}

void apply(FileDraft& file, Fault fault, std::size_t at, SheetMaker& maker)
{
    // `at` must be a valid sheet index even for file-wide faults, because the sheet is looked up
    // and named first.
    SheetDraft& sheet = file.sheets[at];
    const std::string where = "station " + std::to_string(at) + " (" + sheet.pid + "): ";
    if (fault <= Fault::MissingHeader && !sheet.headed) {
        // A header fault on a headless sheet is recorded only as text. It adds no kind, so the
        // summary does not count damage that was not done.
        file.faults.push_back(where + nameOf(fault) + " (its header is gone already)");
        return;
    }
    if (fault <= Fault::MissingHeader)
        damageHeader(sheet, fault);
    else if (isEndFault(fault))
        changeEnds(file, sheet, fault, maker.random());
    else
        addLine(file, at, fault, maker);
    file.faults.push_back(where + nameOf(fault));
    // kinds gains an entry only for damage that was done, so faults and kinds differ in length
    // after a skipped header fault or a restored header.
    file.kinds.push_back(static_cast<int>(fault));
}

FileDraft randomFile(SheetMaker& maker)
{
    auto& random = maker.random();
    FileDraft file;
    std::size_t anchor = 0;
    // One file in ten is large: stations of 40 to 119 remarks are added until the file reaches 620
    // KiB. The anchor is the last station that starts at or before a randomly chosen buffer end.
    if (random() % 10 == 0) {
        const std::uint64_t bufferEnd = kBufferEnds[random() % kBufferEnds.size()];
        std::uint64_t size = 0;
        while (size < 620 * 1024) {
            file.sheets.push_back(maker.make(pidOf(static_cast<int>(file.sheets.size())), 40 + random() % 80));
            if (size <= bufferEnd)
                anchor = file.sheets.size() - 1;
            size += sizeOf(file.sheets.back());
        }
    } else {
        // The file gets 2 to 12 stations of 0 to 4 remarks each, and its anchor is the first
        // station, the last or any one.
        const int count = 2 + static_cast<int>(random() % 11);
        for (int i = 0; i < count; ++i)
            file.sheets.push_back(maker.make(pidOf(i), static_cast<int>(random() % 5)));
        const unsigned where = random() % 4;
        anchor = where == 0 ? 0 : where == 1 ? file.sheets.size() - 1 : random() % file.sheets.size();
    }
    std::vector<Fault> menu;
    for (int i = 0; i < static_cast<int>(Fault::Count); ++i)
        menu.push_back(static_cast<Fault>(i));
    // One to three faults are drawn from the full menu.
    const int count = 1 + static_cast<int>(random() % 3);
    file = damaged(std::move(file), maker, anchor, menu, count);
    // This runs after the damage, because a header fault may have removed the only header that a
    // merge could see.
    keepOneHeaderRead(file);
    return file;
}

FileDraft updateFile(SheetMaker& maker, const std::vector<std::string>& pids)
{
    auto& random = maker.random();
    FileDraft file;
    for (const std::string& pid : pids)
        file.sheets.push_back(maker.make(pid, static_cast<int>(random() % 5)));
    std::vector<Fault> menu;
    for (int i = 0; i < static_cast<int>(Fault::Count); ++i) {
        const auto fault = static_cast<Fault>(i);
        const bool strayOfStation = fault >= Fault::StrayBeforeFirst && fault <= Fault::StrayAfterLast;
        const bool designation = fault >= Fault::StrayDesignationBefore && fault <= Fault::StrayDesignationUnrelated;
        // The menu leaves out taking a header away, strays with a neighbour's PID, stray
        // DESIGNATION lines and LongLineThenStray, so each new datasheet stays listed under its
        // own PID. Strays of unrelated PIDs remain.
        if (fault != Fault::MissingHeader && !strayOfStation && !designation && fault != Fault::LongLineThenStray)
            menu.push_back(fault);
    }
    // pids must not be empty, since the anchor is drawn modulo the sheet count.
    const std::size_t anchor = random() % file.sheets.size();
    // Zero to two faults, so some new datasheets stay undamaged.
    const int count = static_cast<int>(random() % 3);
    return damaged(std::move(file), maker, anchor, menu, count);
}

void keepOneHeaderRead(FileDraft& file)
{
    const std::string bytes = file.bytes();
    std::size_t reads = 0;
    // Each LF-ended line is read in 149-byte steps from its start, up to 100 reads in all; a
    // 300-byte line is tried at 0, 149 and 298. A file of bare CR ends is one long line here.
    for (std::size_t line = 0; line < bytes.size() && reads < 100;) {
        const std::size_t lf = bytes.find('\n', line);
        const std::size_t end = lf == std::string::npos ? bytes.size() : lf + 1;
        for (std::size_t read = line; read < end && reads < 100; read += 149, ++reads)
            if (bytes.compare(read, kHeaderStart.size(), kHeaderStart) == 0)
                return;
        line = end;
    }
    // The first station gets a clean header: one is inserted if the damage removed it, and a
    // damaged or cut one is overwritten with kHeader, without a mark.
    SheetDraft& first = file.sheets.front();
    if (!first.headed)
        first.lines.insert(first.lines.begin(), DraftLine{kHeader});
    first.headed = true;
    first.lines.front().text = kHeader;
    file.faults.push_back("station 0: header made whole again (a merge takes only a file that one of its first "
                          "reads shows as a datasheet file)");
}

} // namespace damage
