#!/usr/bin/env python3
"""Writes the coil calculators' sample tables into data/Data/.

    python3 data/catalogue/coil_tables.py

Run once after a change here; the build uses the files this writes, which
are kept beside the other sample tables. Every figure comes from a formula or
a short list of anchor values in this file; data/README.md says where each
comes from. Standard library only.

Tables written (tab-separated, CR LF line ends, first row the column keys,
first column the row keys):

  Water.flu, Ethyl.flu, Propy.flu   fluid properties (imperial units)
  wetbulb.dat                       wet bulb for a dry bulb, heating/cooling
  CONNS.DAT                         connection sizes per header diameter
  FomfH.dat, FomfV.dat              circuit factors
  <letter>.ho                       air-side coefficient per fin type
  Refrig.dat                        refrigerant glide and data
"""

import math
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ beside the sources
from catalogue_common import (DATA, HO_BASE, air_side_btu, c_to_f, f_to_c, num,  # noqa: E402
                              spacing_mm, vapour_pressure, write_table)

OUT = DATA


def interp(anchors, x):
    """Piecewise-linear through sorted (x, y) anchors, flat outside."""
    if x <= anchors[0][0]:
        return anchors[0][1]
    for (x0, y0), (x1, y1) in zip(anchors, anchors[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return anchors[-1][1]


# --------------------------------------------------------------------------
# Fluids. Properties in SI first (t in deg C, w mass fraction of glycol),
# converted to the system's units when written.

KG_M3_TO_LB_FT3 = 0.0624280
MPAS_TO_LB_FT_H = 2.41909
KJ_KGK_TO_BTU_LB_F = 0.238846
W_MK_TO_BTU_H_FT_F = 0.577789

# Pure water.
def water_density(t):
    """Kell (1975), kg/m3, valid 0..150 deg C; held at its 4 deg C value
    below 4 deg C so that it serves as the smooth water part of a glycol
    mixture (supercooled water grows lighter, glycol mixtures do not)."""
    t = max(t, 4.0)
    return ((999.83952 + 16.945176 * t - 7.9870401e-3 * t ** 2
             - 46.170461e-6 * t ** 3 + 105.56302e-9 * t ** 4
             - 280.54253e-12 * t ** 5) / (1 + 16.879850e-3 * t))


# Specific heat (kJ/kg K) and conductivity (W/m K) of liquid water at
# 0..120 deg C, rounded figures of the IAPWS formulation as public property
# tables give them.
WATER_CP = [(0, 4.2199), (10, 4.1955), (20, 4.1844), (30, 4.1801),
            (40, 4.1796), (50, 4.1815), (60, 4.1851), (70, 4.1902),
            (80, 4.1969), (90, 4.2053), (100, 4.2157), (110, 4.2283),
            (120, 4.2435)]
WATER_K = [(0, 0.5610), (10, 0.5800), (20, 0.5984), (30, 0.6154),
           (40, 0.6305), (50, 0.6435), (60, 0.6543), (70, 0.6631),
           (80, 0.6700), (90, 0.6753), (100, 0.6791), (110, 0.6817),
           (120, 0.6832)]


def water_cp(t):
    return interp(WATER_CP, t)  # held at the 0 deg C value below 0


def water_k(t):
    if t < 0:  # continued with the slope of 0..10 deg C
        return 0.5610 + 0.0019 * t
    return interp(WATER_K, t)


def water_viscosity(t):
    """Vogel equation, mPa s: 0.02414 * 10^(247.8 / (T - 140))."""
    return 0.02414 * 10 ** (247.8 / (t + 273.15 - 140.0))


def vogel_fit(points):
    """ln(mu) = A + B / (T - C) through three (deg C, mPa s) points."""
    temps = [t + 273.15 for t, _ in points]
    logs = [math.log(m) for _, m in points]

    def through_first_two(c):
        b = (logs[0] - logs[1]) / (1 / (temps[0] - c) - 1 / (temps[1] - c))
        return logs[0] - b / (temps[0] - c), b

    def miss(c):
        a, b = through_first_two(c)
        return a + b / (temps[2] - c) - logs[2]

    lo, hi = 0.0, temps[0] - 1.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if miss(lo) * miss(mid) <= 0:
            hi = mid
        else:
            lo = mid
    a, b = through_first_two(lo)
    return lambda t: math.exp(a + b / (t + 273.15 - lo))


class Glycol:
    """An aqueous glycol solution from the pure glycol's properties and one
    excess term per property, fitted to a 40 % solution at 20 deg C.

    density:     specific volumes add, plus w(1-w) * vE(t), vE linear in t
    specific heat: cp = (1-w) cp_water + w cp_glycol + w(1-w) (e0 + e1 t)
    conductivity:  k = (1-w) k_water + w k_glycol - w(1-w) d
    viscosity:   ln mu = (1-w) ln mu_water + w ln mu_glycol + G w(1-w)
    freezing point: piecewise linear through anchors (percent, deg C)
    """

    def __init__(self, rho_pure, rho40, cp_pure, cp40, k_pure, k40,
                 mu_points, mu40, freezing):
        self.rho_pure = rho_pure            # (rho at 20 C, d rho/dt)
        self.cp_pure = cp_pure              # (cp at 0 C, d cp/dt)
        self.k_pure = k_pure                # (k at 20 C, d k/dt)
        self.mu_pure = vogel_fit(mu_points)
        self.freezing = freezing
        w = 0.4
        # Excess volume at 20 C and its slope, from rho40 = (value, slope).
        def ideal_v(t):
            return (1 - w) / water_density(t) + w / self.pure_density(t)
        v20 = 1 / rho40[0]
        v21 = 1 / (rho40[0] + rho40[1])
        ve20 = (v20 - ideal_v(20)) / (w * (1 - w))
        ve21 = (v21 - ideal_v(21)) / (w * (1 - w))
        self.ve = (ve20, ve21 - ve20)
        # Excess specific heat from cp40 = (value at 20 C, slope).
        ideal_cp20 = (1 - w) * water_cp(20) + w * self.pure_cp(20)
        ideal_slope = ((1 - w) * (water_cp(21) - water_cp(19)) / 2
                       + w * self.cp_pure[1])
        e1 = (cp40[1] - ideal_slope) / (w * (1 - w))
        e0 = (cp40[0] - ideal_cp20) / (w * (1 - w)) - 20 * e1
        self.cp_excess = (e0, e1)
        self.k_excess = ((1 - w) * water_k(20) + w * self.pure_k(20) - k40) / (w * (1 - w))
        ideal_ln = (1 - w) * math.log(water_viscosity(20)) + w * math.log(self.mu_pure(20))
        self.mu_excess = (math.log(mu40) - ideal_ln) / (w * (1 - w))

    def pure_density(self, t):
        return self.rho_pure[0] + self.rho_pure[1] * (t - 20)

    def pure_cp(self, t):
        return self.cp_pure[0] + self.cp_pure[1] * t

    def pure_k(self, t):
        return self.k_pure[0] + self.k_pure[1] * (t - 20)

    def freezing_point(self, w):
        return interp(self.freezing, w * 100)

    def density(self, w, t):
        ve = self.ve[0] + self.ve[1] * (t - 20)
        v = (1 - w) / water_density(t) + w / self.pure_density(t) + w * (1 - w) * ve
        return 1 / v

    def specific_heat(self, w, t):
        e = self.cp_excess[0] + self.cp_excess[1] * t
        return (1 - w) * water_cp(t) + w * self.pure_cp(t) + w * (1 - w) * e

    def conductivity(self, w, t):
        return (1 - w) * water_k(t) + w * self.pure_k(t) - w * (1 - w) * self.k_excess

    def viscosity(self, w, t):
        ln = ((1 - w) * math.log(water_viscosity(t)) + w * math.log(self.mu_pure(t))
              + self.mu_excess * w * (1 - w))
        return math.exp(ln)


ETHYLENE_GLYCOL = Glycol(
    rho_pure=(1113.2, -0.70), rho40=(1052.0, -0.42),
    cp_pure=(2.30, 0.0045), cp40=(3.50, 0.0033),
    k_pure=(0.256, 0.00007), k40=0.420,
    mu_points=[(20, 19.83), (60, 4.95), (100, 1.99)], mu40=3.00,
    freezing=[(0, 0.0), (10, -3.4), (20, -7.9), (30, -14.1), (40, -22.3),
              (50, -33.8), (60, -48.3), (70, -47.0), (80, -39.0),
              (90, -27.0), (100, -12.9)])

PROPYLENE_GLYCOL = Glycol(
    rho_pure=(1036.0, -0.75), rho40=(1034.0, -0.45),
    cp_pure=(2.42, 0.0048), cp40=(3.75, 0.0030),
    k_pure=(0.200, -0.00010), k40=0.395,
    mu_points=[(20, 56.0), (60, 7.8), (100, 2.1)], mu40=5.0,
    freezing=[(0, 0.0), (10, -3.3), (20, -7.1), (30, -12.7), (40, -21.1),
              (50, -33.5), (60, -51.1), (70, -57.0), (80, -59.0),
              (90, -60.0), (100, -59.0)])


class Water:
    """Pure water; the concentration rows 0 and 100 hold the same values."""

    freezing_point = staticmethod(lambda w: 0.0)
    density = staticmethod(lambda w, t: water_density(t))
    specific_heat = staticmethod(lambda w, t: water_cp(t))
    conductivity = staticmethod(lambda w, t: water_k(t))
    viscosity = staticmethod(lambda w, t: water_viscosity(t))


TEMPS_F = list(range(-60, 251))  # whole degrees F


def write_fluid(name, fluid, concentrations):
    blocks = [
        (1000, lambda w, t: c_to_f(fluid.freezing_point(w)), 5),
        (2000, lambda w, t: fluid.density(w, t) * KG_M3_TO_LB_FT3, 6),
        (3000, lambda w, t: fluid.viscosity(w, t) * MPAS_TO_LB_FT_H, 5),
        (4000, lambda w, t: fluid.specific_heat(w, t) * KJ_KGK_TO_BTU_LB_F, 5),
        (5000, lambda w, t: fluid.conductivity(w, t) * W_MK_TO_BTU_H_FT_F, 5),
    ]
    rows = []
    for base, prop, sig in blocks:
        for percent in concentrations:
            w = percent / 100.0
            freezing_f = c_to_f(fluid.freezing_point(w))
            cells = []
            for tf in TEMPS_F:
                # The freezing point holds at every temperature; the other
                # properties only where the solution is liquid.
                if base != 1000 and tf < freezing_f:
                    cells.append("")
                else:
                    cells.append(num(prop(w, f_to_c(tf)), sig))
            rows.append((str(base + percent), cells))
    write_table(os.path.join(OUT, name), "Conc/TempF", [str(t) for t in TEMPS_F], rows)


# --------------------------------------------------------------------------
# Wet bulb. The psychrometer equation with the same vapour pressure formulas
# as the air density calculator, at 1013.25 mbar.

def wet_bulb_f(dry_f, relative_humidity):
    tdb = f_to_c(dry_f) + 273.16
    target = relative_humidity * vapour_pressure(tdb)[0]

    def excess(twb):
        e, a = vapour_pressure(twb)
        return e - a * 1013.25 * (tdb - twb) - target

    lo, hi = tdb - 40.0, tdb
    for _ in range(200):
        mid = (lo + hi) / 2
        if excess(mid) > 0:
            hi = mid
        else:
            lo = mid
    return c_to_f(lo - 273.16)


def write_wetbulb():
    rows = []
    for dry in range(-60, 161):
        rows.append((str(dry), [f"{wet_bulb_f(dry, 0.85):.1f}", f"{wet_bulb_f(dry, 0.50):.1f}"]))
    write_table(os.path.join(OUT, "wetbulb.dat"), "DryBulbF", ["C", "H"], rows)


# --------------------------------------------------------------------------
# Connection sizes: header bore (in) -> BSP thread (in), flange DN (mm),
# copper stub outside diameter (in). 0 where the type has no size.

CONNS = [
    ("0.5", "0.5", "15", "0.625"),
    ("0.75", "0.75", "20", "0.875"),
    ("1", "1", "25", "1.125"),
    ("1.25", "1.25", "32", "1.375"),
    ("1.5", "1.5", "40", "1.625"),
    ("2", "2", "50", "2.125"),
    ("2.5", "2.5", "65", "2.625"),
    ("3", "3", "80", "3.125"),
    ("4", "4", "100", "4.125"),
    ("5", "0", "125", "0"),
    ("6", "0", "150", "0"),
    ("8", "0", "200", "0"),
]


def write_conns():
    write_table(os.path.join(OUT, "CONNS.DAT"), "BoreIn", ["B", "F", "S"],
                [(bore, [b, f, s]) for bore, b, f, s in CONNS])


# --------------------------------------------------------------------------
# Circuit factors: rows deep by tubes per circuit in one row. The rows are
# looked up next-lower, so rows 1..12 are listed and a last row 99 carries
# the 12-row values for deeper coils; the columns span every tubes-high /
# circuits ratio a two-digit coil code can give.

FOMF_ROWS = list(range(1, 13)) + [99]

FOMF_COLUMNS = [0.01, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 5, 6, 8, 10, 12, 16,
                20, 24, 32, 48, 64, 96, 128]


def fomf(rows, tubes_per_circuit_row, vertical):
    value = 0.96 - 0.12 / rows - 0.0015 * tubes_per_circuit_row
    if vertical:
        value -= 0.02
    return max(0.60, min(0.95, value))


def write_fomf(name, vertical):
    rows = []
    for r in FOMF_ROWS:
        rows.append((str(r), [f"{fomf(min(r, 12), x, vertical):.3f}" for x in FOMF_COLUMNS]))
    write_table(os.path.join(OUT, name), "Rows/TubesPerCircRow",
                [num(x) for x in FOMF_COLUMNS], rows)


# --------------------------------------------------------------------------
# Air-side coefficient, Btu/(h ft2 F), per fin type letter (HO_BASE and
# air_side_btu of catalogue_common, which the product scripts use too):
#   HO = base * (V / 500)^0.55 * (2.5 / s)^0.2 * row factor
# V the face velocity (ft/min), s the fin spacing (mm), row factor
# 1 + 0.1 (4 - R) / 3 up to 4 rows and 1 - 0.01 (R - 4) beyond.

HO_VELOCITIES = list(range(100, 2001, 100))


def spacing_codes():
    """(code, fin spacing mm) for every code the coil code can carry."""
    codes = [f"{f:02d}" for f in range(4, 21)]
    codes += [f"M{d}" for d in range(1, 10)]
    codes += [f"N{d}" for d in range(0, 10)]
    return [(code, spacing_mm(code)) for code in codes]


def write_ho(letter, base):
    rows = []
    for code, spacing in spacing_codes():
        for r in range(1, 9):
            rows.append((f"{code}{r:02d}",
                         [num(air_side_btu(base, v, spacing, r), 4) for v in HO_VELOCITIES]))
    write_table(os.path.join(OUT, f"{letter}.ho"), "Code/FaceVelFtMin",
                [str(v) for v in HO_VELOCITIES], rows)


# --------------------------------------------------------------------------
# Refrigerants. Columns: 1..4 glide (K) as c1 + c2 t + c3 t^2 + c4 t^3 of
# the saturation temperature t (deg C); 5 critical temperature (deg C, for
# reference); 6 charge factor (liquid density at 25 deg C over R404A's);
# 7 default discharge superheat (K); 8 fluid group; 9 maximum pressure (bar).

REFRIGERANTS = [
    # name, c1, c2, c3, c4, tcrit, charge factor, superheat, group, PS
    ("NH3", 0, 0, 0, 0, 132.3, 0.58, 70, 1, 25),
    ("R134a", 0, 0, 0, 0, 101.1, 1.16, 20, 2, 16),
    ("R22", 0, 0, 0, 0, 96.1, 1.14, 40, 2, 23),
    ("R32", 0, 0, 0, 0, 78.1, 0.92, 55, 1, 42),
    ("R404A", 0.6, -0.004, 0, 0, 72.1, 1.00, 25, 2, 28),
    ("R407A", 6.2, -0.02, -0.00012, 0, 82.3, 1.10, 35, 2, 28),
    ("R407C", 6.55, -0.021, -0.00015, 0, 86.0, 1.09, 35, 2, 28),
    ("R407F", 6.0, -0.02, -0.00012, 0, 82.1, 1.07, 40, 2, 30),
    ("R410A", 0.1, 0, 0, 0, 71.3, 1.02, 35, 2, 42),
    ("R448A", 5.6, -0.02, -0.0001, 0, 83.7, 1.05, 35, 2, 28),
    ("R449A", 5.3, -0.019, -0.0001, 0, 81.5, 1.05, 35, 2, 28),
    ("R452A", 3.6, -0.012, 0, 0, 75.1, 1.09, 25, 2, 28),
    ("R507A", 0, 0, 0, 0, 70.6, 1.00, 25, 2, 28),
    ("R513A", 0, 0, 0, 0, 94.9, 1.08, 20, 2, 16),
    ("R744", 0, 0, 0, 0, 31.0, 0.68, 30, 2, 60),
]


def write_refrig():
    rows = [(r[0], [num(v, 6) for v in r[1:]]) for r in REFRIGERANTS]
    write_table(os.path.join(OUT, "Refrig.dat"), "Refrigerant", [str(c) for c in range(1, 10)],
                rows)


# --------------------------------------------------------------------------

def main():
    os.makedirs(OUT, exist_ok=True)
    write_fluid("Water.flu", Water, [0, 100])
    write_fluid("Ethyl.flu", ETHYLENE_GLYCOL, list(range(0, 101, 10)))
    write_fluid("Propy.flu", PROPYLENE_GLYCOL, list(range(0, 101, 10)))
    write_wetbulb()
    write_conns()
    write_fomf("FomfH.dat", vertical=False)
    write_fomf("FomfV.dat", vertical=True)
    for letter, base in sorted(HO_BASE.items()):
        write_ho(letter, base)
    write_refrig()


if __name__ == "__main__":
    main()
