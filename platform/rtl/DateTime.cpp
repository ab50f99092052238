#include "platform/rtl/DateTime.h"

#include <time.h>

#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace zrv::rtl {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr int64_t kUnixEpochDays = 25569;  // 1970-01-01 as a TDateTime

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

TDateTime FromTm(const struct tm& t, int msec) {
    return EncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) +
           EncodeTime(t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec, msec);
}

// Milliseconds of the day of a date-time (the fraction's magnitude).
int64_t DayMs(TDateTime dt) {
    double frac = std::fabs(dt - std::trunc(dt));
    int64_t ms = static_cast<int64_t>(std::llround(frac * kMsPerDay));
    return ms >= 86400000 ? 86399999 : ms;
}

void AppendPadded(std::string& out, int v, int width) {
    std::string digits = std::to_string(v);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

void Append2(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + v / 10 % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDays);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    CivilFromDays(static_cast<int64_t>(std::trunc(dt)) - kUnixEpochDays, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec) {
    int64_t ms = DayMs(dt);
    msec = static_cast<int>(ms % 1000);
    second = static_cast<int>(ms / 1000 % 60);
    minute = static_cast<int>(ms / 60000 % 60);
    hour = static_cast<int>(ms / 3600000);
}

TDateTime Now() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm t;
    localtime_r(&ts.tv_sec, &t);
    return FromTm(t, static_cast<int>(ts.tv_nsec / 1000000));
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime UnixToDateTime(int64_t seconds) {
    time_t s = static_cast<time_t>(seconds);
    struct tm t;
    if (!localtime_r(&s, &t)) throw EConvertError("Invalid argument to date encode");
    return FromTm(t, 0);
}

std::string DateTimeToStr(TDateTime dt) {
    if (DayMs(dt) == 0) return FormatDateTime("dd/mm/yyyy", dt);
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", dt);
}

std::string FormatDateTime(std::string_view pattern, TDateTime dt) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
    static const char* const kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    int y, mo, d, h, mi, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    // 1899-12-30 (day 0) was a Saturday.
    int64_t day = static_cast<int64_t>(std::trunc(dt));
    int weekday = static_cast<int>(((day + 6) % 7 + 7) % 7);
    std::string out;
    bool afterHour = false;  // "m" right after an hour means minutes
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        size_t run = 1;
        while (i + run < pattern.size() &&
               ((pattern[i + run] | 0x20) == lc) && lc >= 'a' && lc <= 'z')
            ++run;
        if (c == '"' || c == '\'') {
            size_t close = pattern.find(c, i + 1);
            size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        switch (lc) {
        case 'y':
            if (run >= 3) {
                AppendPadded(out, y, 4);
            } else {
                Append2(out, y % 100);
            }
            break;
        case 'm':
            if (afterHour && run <= 2) {
                if (run == 2) Append2(out, mi); else out += std::to_string(mi);
            } else if (run >= 4) {
                out += kMonths[mo - 1];
            } else if (run == 3) {
                out.append(kMonths[mo - 1], 3);
            } else if (run == 2) {
                Append2(out, mo);
            } else {
                out += std::to_string(mo);
            }
            break;
        case 'd':
            if (run >= 4) out += kDays[weekday];
            else if (run == 3) out.append(kDays[weekday], 3);
            else if (run == 2) Append2(out, d);
            else out += std::to_string(d);
            break;
        case 'h':
            if (run >= 2) Append2(out, h); else out += std::to_string(h);
            break;
        case 'n':
            if (run >= 2) Append2(out, mi); else out += std::to_string(mi);
            break;
        case 's':
            if (run >= 2) Append2(out, s); else out += std::to_string(s);
            break;
        case 'z':
            if (run >= 3) {
                AppendPadded(out, ms, 3);
            } else {
                out += std::to_string(ms);
            }
            break;
        default:
            out.append(pattern.substr(i, run));
            break;
        }
        if (lc == 'h') afterHour = true;
        else if (lc >= 'a' && lc <= 'z') afterHour = false;
        i += run;
    }
    return out;
}

}  // namespace zrv::rtl
