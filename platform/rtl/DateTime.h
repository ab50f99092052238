// Date-times count days since 1899-12-30 as a double, the fraction being the
// time of day, as the original runtime's TDateTime.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zrv::rtl {

using TDateTime = double;

TDateTime Now();  // local date and time
TDateTime Date(); // local date, time 0
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);
TDateTime UnixToDateTime(int64_t seconds);  // UTC seconds -> local TDateTime
// The default local date-and-time text: "dd/mm/yyyy hh:nn:ss" (time part
// omitted when it is exactly midnight, as the original did). No TAB.
std::string DateTimeToStr(TDateTime dt);
// FormatDateTime with yyyy yy mm m dd d hh h nn n ss s zzz and quoted text.
std::string FormatDateTime(std::string_view pattern, TDateTime dt);

}  // namespace zrv::rtl
