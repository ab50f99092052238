// What the model file tests share: the record layout of a product family
// in the sample catalogue, readable model tables of tab-separated cells,
// and the way a table goes through the catalogue writer and comes back
// through the family's record decoder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// The records the writer makes of `table`, each decoded as a Model (a
// record type with RecordSize and Decode).
template <class Model>
std::vector<Model> RoundTrip(const catalogue::RecordLayout& layout, const std::string& table) {
    const std::string bytes = layout.WriteTable(table);
    EXPECT_EQ(bytes.size() % Model::RecordSize, 0u);
    std::vector<Model> models;
    for (size_t at = 0; at + Model::RecordSize <= bytes.size(); at += Model::RecordSize)
        models.push_back(Model::Decode(std::string_view(bytes).substr(at, Model::RecordSize)));
    return models;
}

}  // namespace zrv::test
