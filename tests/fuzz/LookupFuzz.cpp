// Look-up tables, plain and scrambled. The input is a table file as it
// comes; it loads or raises ELookupError. A table that loads answers every
// key of its grid, with each method on each axis, at positions inside the
// grid, with a finite value or ELookupError, and the text of the cell at
// the key. The same lines stored scrambled (where a line has a scrambled
// form) load to the very same grid.
#include "FuzzSupport.h"
#include "coilcalc/Descramble.h"
#include "coilcalc/TLookup.h"
#include "platform/rtl/Files.h"

using namespace zrv;

namespace {

// Lines as the reader splits them: a line ends at CR, optionally followed
// by LF, and a plain line (first byte below 128) also at a lone LF; inside
// a scrambled line a lone LF is data. A byte 26 ends the text.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    const size_t end = std::min(text.find('\x1A'), text.size());
    size_t start = 0;
    while (start < end) {
        const bool scrambled = static_cast<unsigned char>(text[start]) >= 128;
        size_t stop = start;
        while (stop < end && text[stop] != '\r' && (scrambled || text[stop] != '\n')) ++stop;
        lines.emplace_back(text.substr(start, stop - start));
        if (stop < end && text[stop] == '\r') ++stop;
        if (stop < end && text[stop] == '\n') ++stop;
        start = stop;
    }
    return lines;
}

void CheckPosition(const TLookupPosition& p, int count, const std::string& key) {
    ZRV_FUZZ_CHECK(p.Low >= 1 && p.Low < count && p.High >= 1 && p.High < count, key);
    ZRV_FUZZ_CHECK(p.Low <= p.High, key);
    fuzz::CheckFinite(p.Fraction, key);
}

void Probe(TLookup& table) {
    const int cols = table.ColCount();
    const int rows = table.RowCount();
    // Keys of the grid, and a key beside each end.
    for (int c = 1; c < cols && c <= 8; ++c) {
        for (int r = 1; r < rows && r <= 8; ++r) {
            for (int m = lmMatch; m <= lmInterpolate; ++m) {
                table.SetColumnMethod(static_cast<TLookupMethod>(m));
                table.SetRowMethod(static_cast<TLookupMethod>(3 - m));
                const std::string& ck = table.Cells(c, 0);
                const std::string& rk = table.Cells(0, r);
                if (!fuzz::Guarded([&] { table.SetColumnKey(ck); table.SetRowKey(rk); }, "keys"))
                    continue;
                if (ck.empty() || rk.empty()) continue;
                TLookupPosition col, row;
                if (!fuzz::Guarded([&] { col = table.LocateColumn(); row = table.LocateRow(); }, "locate"))
                    continue;
                CheckPosition(col, cols, ck);
                CheckPosition(row, rows, rk);
                float value = 0;
                if (fuzz::Guarded([&] { value = table.Value(); }, "Value"))
                    fuzz::CheckFinite(value, ck + "/" + rk);
                std::string text;
                if (fuzz::Guarded([&] { text = table.Text(); }, "Text") && col.Low == col.High &&
                    row.Low == row.High)
                    ZRV_FUZZ_CHECK(text == table.Cells(col.High, row.High), text);
            }
        }
    }
}

// The loaded grid as one text, for comparing two loads.
std::string Grid(const TLookup& table) {
    std::string grid;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c) grid += table.Cells(c, r) + '\t';
        grid += '\n';
    }
    return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string plainFile = fuzz::ScratchFolder() + "plain.tab";
    const std::string scrambledFile = fuzz::ScratchFolder() + "scrambled.tab";
    rtl::WriteWholeFile(plainFile, input);

    TLookup plain;
    const bool loaded = fuzz::Guarded([&] { plain.SetDataFile(plainFile); }, "load");
    ZRV_FUZZ_CHECK(loaded == plain.Valid(), "Valid after a load");
    if (loaded) Probe(plain);

    // The same lines, each scrambled where it can be, read back the same.
    std::string scrambled;
    bool any = false;
    for (const std::string& raw : Lines(input)) {
        std::string line = raw;
        Descramble(line);
        std::string stored;
        if (Scramble(line, stored)) {
            std::string back = stored;
            Descramble(back);
            ZRV_FUZZ_CHECK(back == line, line);
            any = true;
            scrambled += stored + "\r\n";
        } else {
            scrambled += raw + "\r\n";
        }
    }
    if (!any) return 0;
    rtl::WriteWholeFile(scrambledFile, scrambled);
    TLookup again;
    const bool loadedAgain = fuzz::Guarded([&] { again.SetDataFile(scrambledFile); }, "load scrambled");
    ZRV_FUZZ_CHECK(loadedAgain == loaded, "the scrambled copy loads as the plain one");
    if (loaded) ZRV_FUZZ_CHECK(Grid(again) == Grid(plain), "the scrambled copy holds the same grid");
    return 0;
}
