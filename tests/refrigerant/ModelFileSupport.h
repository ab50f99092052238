// What the model file and sample catalogue tests share: the record layout
// of a product family in the sample catalogue, readable model tables of
// tab-separated cells, the way a table goes through the catalogue writer
// and comes back through the family's record decoder; and the reading of
// the product folders the build lays out: their files, the model names of
// a range's source table, the records of a model file, the motor key a
// selection forms, a coil's face area and the catalogue noises.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "coilcalc/TLookup.h"
#include "platform/rtl/Files.h"
#include "tools/catalogue/RecordLayout.h"

namespace zrv::test {

// The layout of a family, for example "COND/cond.layout".
inline catalogue::RecordLayout SampleLayout(const std::string& relative) {
    return catalogue::RecordLayout::Parse(
        rtl::ReadWholeFile(std::string(ZRV_SOURCE_DIR) + "/data/catalogue/" + relative));
}

// Lines of tab-separated cells.
inline std::string Table(const std::vector<std::vector<std::string>>& lines) {
    std::string text;
    for (const auto& cells : lines) {
        for (size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
        text += "\n";
    }
    return text;
}

// The records of `size` bytes that `bytes` holds, each decoded by
// `decode`; a partial record at the end fails the test (`what` names the
// file).
template <class Record, class Decode>
std::vector<Record> DecodeRecords(std::string_view bytes, size_t size, Decode decode,
                                  const std::string& what = "") {
    EXPECT_EQ(bytes.size() % size, 0u) << what;
    std::vector<Record> records;
    for (size_t at = 0; at + size <= bytes.size(); at += size) records.push_back(decode(bytes.substr(at, size)));
    return records;
}

// The same for a record type with RecordSize and Decode.
template <class Model>
std::vector<Model> DecodeModels(std::string_view bytes, const std::string& what = "") {
    return DecodeRecords<Model>(bytes, Model::RecordSize,
                                [](std::string_view record) { return Model::Decode(record); }, what);
}

// The records the writer makes of `table`, each decoded as a Model.
template <class Model>
std::vector<Model> RoundTrip(const catalogue::RecordLayout& layout, const std::string& table) {
    return DecodeModels<Model>(layout.WriteTable(table));
}

// A file of the data folder the build lays out, for example "COND/HCA.mod".
inline std::string BuiltData(const std::string& name) {
    return std::string(ZRV_BINARY_DIR) + "/lib/Data/" + name;
}

// The items of `text` between the separators.
inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, separator);) items.push_back(item);
    return items;
}

// The model column of a range's source table
// "data/catalogue/<family>/<range>.models.tsv", in line order; comment
// lines and empty lines left out, the first other line the header.
inline std::vector<std::string> SourceModelNames(const std::string& family, const std::string& range) {
    std::istringstream in(rtl::ReadWholeFile(std::string(ZRV_SOURCE_DIR) + "/data/catalogue/" + family +
                                             "/" + range + ".models.tsv"));
    std::vector<std::string> names;
    int column = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = Split(line, '\t');
        if (column < 0) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "model") column = static_cast<int>(i);
            EXPECT_GE(column, 0) << range;
            if (column < 0) return names;
            continue;
        }
        names.push_back(cells.at(static_cast<size_t>(column)));
    }
    return names;
}

// The model names of a range's model file, in record order, are those of
// its source table, each once, and there are 10 to `most` of them.
inline void ExpectSourceModels(const std::string& family, const std::string& range,
                               const std::vector<std::string>& names, size_t most) {
    EXPECT_EQ(names, SourceModelNames(family, range)) << range;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << range;
    EXPECT_GE(names.size(), 10u) << range;
    EXPECT_LE(names.size(), most) << range;
}

// The records of a range's built model file "<family>/<range>.mod".
template <class Model>
std::vector<Model> BuiltModels(const std::string& family, const std::string& range) {
    return DecodeModels<Model>(rtl::ReadWholeFile(BuiltData(family + "/" + range + ".mod")), range);
}

// Every range's built model file holds the models of its source table, as
// ExpectSourceModels tells, each with the range's code and finite reals.
template <class Model>
void ExpectModelFilesHoldTheirSourceTables(const std::string& family, const std::vector<std::string>& ranges,
                                           size_t most) {
    for (const std::string& range : ranges) {
        std::vector<std::string> names;
        for (const Model& m : BuiltModels<Model>(family, range)) {
            names.push_back(m.ModelName);
            EXPECT_EQ(m.RangeCode, range) << m.ModelName;
            EXPECT_TRUE(m.RealsFinite()) << m.ModelName;
        }
        ExpectSourceModels(family, range, names, most);
    }
}

// The row key of "MOTOR.DAT" that a selection forms for a model: motor
// code, poles and speed code, then volts-phase-frequency, cut to 20
// characters.
inline std::string MotorKey(const std::string& code, int poles, const std::string& speed, int volts,
                            int phase, int frequency) {
    return (code + " " + std::to_string(poles) + speed + " " + std::to_string(volts) + "-" +
            std::to_string(phase) + "-" + std::to_string(frequency))
        .substr(0, 20);
}

// The face area (m2) of a unit's coils from a coil code: tubes high
// (characters 4 and 5) x tube pitch (the fin type's column "1" of
// "FinType.dat", in inches) x finned length (characters 11 to 15, mm), for
// each of `coils` coils. `finTypes` is "FinType.dat" with its column key
// set.
inline double CoilFaceArea(TLookup& finTypes, const std::string& code, int coils) {
    finTypes.SetRowKey(code.substr(0, 1));
    const double pitchMm = finTypes.Value() * 25.4;
    return coils * std::stoi(code.substr(3, 2)) * pitchMm * std::stoi(code.substr(10, 5)) * 1e-6;
}

// A model's catalogue noises agree: the horizontal unit's sound pressure
// at 10 m is 35 to 70 dB(A), the vertical unit's 2 dB above it, the mean
// (where given) 1 dB below; the sound power (where given) is the sound
// pressure plus 10 log(2 pi 10^2) = 28 dB; and the octave bands add up to
// the horizontal level.
template <class Bands>
void ExpectNoisesAgree(int vertical, int horizontal, int mean, int soundPower, const Bands& bands) {
    EXPECT_GE(horizontal, 35);
    EXPECT_LE(horizontal, 70);
    EXPECT_EQ(vertical, horizontal + 2);
    if (mean) {
        EXPECT_EQ(mean, horizontal - 1);
    }
    if (soundPower != 0 && soundPower != 255) {
        EXPECT_NEAR(soundPower - horizontal, 28, 1);
    }
    double energy = 0;
    for (float band : bands) energy += std::pow(10.0, band / 10);
    EXPECT_NEAR(10 * std::log10(energy), horizontal, 1.0);
}

}  // namespace zrv::test
