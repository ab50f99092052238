// TDummySelect: the demonstration selector of the selector word "dummy". It
// needs no catalogue: it invents random models, filters them against a few
// requirements and writes the survivors as rows with a translated colour, a
// price from the price calculator and an availability from the
// availability checker. The smallest complete selector.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "selector/TProdSelect.h"

namespace zrv {

class TDummySelect : public TProdSelect {
public:
    // The inherited construction, then the random numbers seeded from the clock.
    TDummySelect();

    // Starts the random numbers again from Seed, so that the models of the
    // selections that follow can be made again (the clock seed cannot).
    void SeedRandom(std::uint32_t Seed) { random_.seed(Seed); }

    // Reads Height, Length, Width (whole numbers), Capacity (a number) and
    // Colour, puts the defaults in place of missing or invalid values and
    // writes the effective values back.
    void CheckRequirements() override;
    // Makes Limit models (default 25, at most 100) and keeps those that pass.
    bool DoSelection() override;
    void FinishSelection() override;

    // The three demonstration range names and the six colours.
    static const char* const RangeNames[3];
    static const char* const Colours[6];

protected:
    // A new random model in Work; model numbers count across selections.
    void GenerateModel();
    // The tests of Work against the requirements; an accepted model becomes
    // a row. True when accepted.
    bool CheckModel();
    // True for an empty filter, else when Value passes the list filter.
    static bool MatchesFilter(const std::string& Value, const std::string& Filter);
    // A whole number from 0 to n - 1.
    int Random(int n);

    struct TRequired {
        int Length = 0;
        int Width = 0;
        int Height = 0;
        std::string Colour;
        double Capacity = 0;
    };
    struct TWork {
        int ModelCount = 0;  // models made in the selector's life
        std::string RangeName;
        std::string ModelName;
        int Length = 0;
        int Width = 0;
        int Height = 0;
        std::string Colour;
        double Capacity = 0;
        double PriceBasis = 0;
    };
    TRequired Required;  // the requirements after CheckRequirements
    TWork Work;          // the model in hand

private:
    // Logs the rejection line and returns false.
    bool Reject(const std::string& line);

    std::mt19937 random_;  // the demonstration's random numbers
};

}  // namespace zrv
