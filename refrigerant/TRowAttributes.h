// Result row attributes that the condenser and the dry cooler write by the
// same rule (the air cooler and the glycol cooler write their own).
#pragma once

#include <span>
#include <string>

#include "platform/xml/XmlNode.h"
#include "selector/TProdSelect.h"

namespace zrv {

// noise and noisemean ("%.0f" of the model's noise and mean noise at the
// required distance), noisepower (empty when the sound power is 0 or 255,
// else "%.0f"), noisetext and noisemeantext ("%.0f @ %.0f %s" with the
// required distance and its unit as given).
void WriteNoiseAttributes(TProdSelect& Selector, const xml::XmlNode& Row, double Noise,
                          double NoiseMean, double SoundPower, double Distance,
                          const std::string& DistanceUnit);

// fans ("coils x fans per row" for a V-bank range; "total (rows x per row)"
// with more than one fan row; else the fans per row), fanrows, fansperrow
// and numfans.
void WriteFanAttributes(TProdSelect& Selector, const xml::XmlNode& Row, bool VBank, int Coils,
                        int FanRows, int FansPerRow);

// dba63hz to dba8khz: "%.0f" of the eight octave-band noises in record order.
void WriteOctaveBandAttributes(TProdSelect& Selector, const xml::XmlNode& Row,
                               std::span<const float, 8> Bands);

}  // namespace zrv
