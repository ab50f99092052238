/*
 * Turns noise, fan and octave-band figures into text attributes on one result row, all of them
 * written through the selector's SetAttribute. The three functions share no state and do not call
 * each other, so a row writer may use them in whatever order the attributes should be set.
 */
#include "refrigerant/TRowAttributes.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"

namespace zrv {

namespace {

// Position is the link to the data: the name at index i labels band i of the record, so reordering
// the names mislabels the values.
constexpr const char* kOctaveBands[] = {"dba63hz", "dba125hz", "dba250hz", "dba500hz",
                                        "dba1khz", "dba2khz",  "dba4khz",  "dba8khz"};

}  // namespace

// A sound power of exactly 0 or 255 still sets noisepower, but to an empty text; 254.6 passes the
// test and is written as "255".
void WriteNoiseAttributes(TProdSelect& Selector, const xml::XmlNode& Row, double Noise,
                          double NoiseMean, double SoundPower, double Distance,
                          const std::string& DistanceUnit) {
    auto set = [&](const char* name, const std::string& value) {
        Selector.SetAttribute(Row, name, value);
    };
    using rtl::Format;
    set("noise", Format("%.0f", Noise));
    set("noisemean", Format("%.0f", NoiseMean));
    set("noisepower", SoundPower == 0 || SoundPower == 255 ? std::string()
                                                           : Format("%.0f", SoundPower));
    set("noisetext", Format("%.0f @ %.0f %s", Noise, Distance, DistanceUnit));
    set("noisemeantext", Format("%.0f @ %.0f %s", NoiseMean, Distance, DistanceUnit));
}

void WriteFanAttributes(TProdSelect& Selector, const xml::XmlNode& Row, bool VBank, int Coils,
                        int FanRows, int FansPerRow) {
    auto set = [&](const char* name, const std::string& value) {
        Selector.SetAttribute(Row, name, value);
    };
    using rtl::Format;
    // VBank is tested first, so the number of fan rows does not affect that text. Otherwise 2 rows
    // of 3 fans give "6 (2 x 3)" and a single row of 3 gives "3".
    if (VBank)
        set("fans", Format("%d x %d", Coils, FansPerRow));
    else if (FanRows > 1)
        set("fans", Format("%d (%d x %d)", FanRows * FansPerRow, FanRows, FansPerRow));
    else
        set("fans", rtl::IntToStr(FansPerRow));
    set("fanrows", rtl::IntToStr(FanRows));
    set("fansperrow", rtl::IntToStr(FansPerRow));
    set("numfans", rtl::IntToStr(FanRows * FansPerRow));
}

void WriteOctaveBandAttributes(TProdSelect& Selector, const xml::XmlNode& Row,
                               std::span<const float, 8> Bands) {
    // The span's fixed extent of eight equals the number of names, which keeps the index inside
    // both.
    for (size_t i = 0; i < Bands.size(); ++i)
        Selector.SetAttribute(Row, kOctaveBands[i], rtl::Format("%.0f", Bands[i]));
}

}  // namespace zrv
