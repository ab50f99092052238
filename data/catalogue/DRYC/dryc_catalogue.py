#!/usr/bin/env python3
"""Writes the dry coolers' sample catalogue figures (product folder "DRYC").

    python3 data/catalogue/DRYC/dryc_catalogue.py           write the files
    python3 data/catalogue/DRYC/dryc_catalogue.py --check   also print what
                                                            sample selections
                                                            accept and reject

Run once after a change here; the build uses the files this writes. Written:

  data/catalogue/DRYC/<RANGE>.models.tsv   one line a model, named columns in
                                           the record layout dryc.layout; the
                                           build turns each into <RANGE>.mod
  data/Data/DRYC/MOTOR.DAT                 fan motors by motor key (12 columns)
  data/Data/DRYC/FinMatl.dat               fin material factors

The range files (<RANGE>.rng) and the product settings (DRYC.ini) are
written by hand; they name the price slots and the circuiting option that
the figures below assume. data/README.md says how the figures are derived.

The catalogue duty of a model is worked out with the selection's own
method (fluid velocity, Reynolds number, tube-side and air-side
coefficients, overall coefficient, counterflow LMTD with the air warming
through the coil) from the shared tables in data/Data, so that a selection
near the rating finds the models that the catalogue promises. Standard
library only.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))   # catalogue_common.py, one folder up
sys.dont_write_bytecode = True              # no __pycache__ beside the sources
from catalogue_common import (DATA, c_to_f, casing_sizes, energy_rating,  # noqa: E402
                              f_to_c, fan_sound_power, motor_columns, motor_key,
                              noise_at_10m, num, spacing_mm, unit_columns, vapour_pressure,
                              write_fin_materials, write_model_table, write_motor_table)

OUT = os.path.join(DATA, "DRYC")

# Rating point of the catalogue duty: 35 % ethylene glycol cooled from
# 45 to 35 C by air on at 25 C: a TD of 15 K between the fluid's mean
# temperature and the air on.
RATING = {"fluid": "Ethyl", "percent": 35, "fluid_in": 45.0, "fluid_out": 35.0, "air_on": 25.0}
RATING_TD = 15
PD_LIMIT_KPA = 90.0        # the default pressure drop requirement


def round_half_even(x):
    return int(round(x))


def round_half_away(x):
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


# --------------------------------------------------------------------------
# The shared tables, read as the lookup reads them.

class Table:
    def __init__(self, name):
        with open(os.path.join(DATA, name), newline="", encoding="cp1252") as f:
            lines = f.read().split("\r\n")
        head = lines[0].split("\t")
        self.columns = head[1:]
        self.rows, self.cells = [], []
        for line in lines[1:]:
            if not line or line[0] == " ":
                break
            cells = line.split("\t")
            self.rows.append(cells[0])
            self.cells.append(cells[1:])

    @staticmethod
    def _locate(keys, key, interpolate):
        numeric = all(_is_number(k) for k in keys)
        if not numeric:
            return keys.index(key), keys.index(key), 1.0
        values = [float(k) for k in keys]
        x = float(key)
        for i, v in enumerate(values):
            if v == x:
                return i, i, 1.0
            if v > x:
                if i == 0 or not interpolate:
                    raise LookupError(f"key {key} not matched")
                return i - 1, i, (x - values[i - 1]) / (v - values[i - 1])
        raise LookupError(f"key {key} is too high")

    def value(self, column, row, column_interpolate=False, row_interpolate=False):
        c0, c1, cf = self._locate(self.columns, column, column_interpolate)
        r0, r1, rf = self._locate(self.rows, row, row_interpolate)

        def cell(c, r):
            text = self.cells[r][c] if c < len(self.cells[r]) else ""
            if text == "":
                raise LookupError(f"empty cell {row}/{column}")
            return float(text)
        low = cell(c0, r0) + (cell(c1, r0) - cell(c0, r0)) * cf
        high = cell(c0, r1) + (cell(c1, r1) - cell(c0, r1)) * cf
        return low + (high - low) * rf


def _is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


FIN_TABLE = Table("FinType.dat")
WETBULB = Table("wetbulb.dat")
CONNS = Table("CONNS.DAT")
FLUIDS = {name: Table(name + ".flu") for name in ("Water", "Ethyl", "Propy")}
HO_TABLES = {}


def fin(letter, column):
    return FIN_TABLE.value(str(column), letter)


def fin_geometry(letter):
    od, expansion, wall = fin(letter, 4), fin(letter, 5), fin(letter, 6)
    return {
        "pitch": fin(letter, 1), "row_pitch": fin(letter, 2), "row_multiple": round(fin(letter, 3)),
        "od": od, "id": od - 2 * wall + expansion, "expanded": od + expansion, "wall": wall,
        "groove": fin(letter, 7), "bend": fin(letter, 11), "ho_factor": fin(letter, 12) or 0.001,
        "tube_allowance": fin(letter, 13),
    }


def fluid_property(code, percent, temp_f, block):
    column = str(round_half_away(temp_f))
    row = str(round_half_away(percent + block))
    return FLUIDS[code].value(column, row, True, True)


def ho_basic(letter, spacing_code, rows, face_velocity):
    if letter not in HO_TABLES:
        HO_TABLES[letter] = Table(letter + ".ho")
    rows_key = f"{rows:02d}"
    if rows_key > "08":
        rows_key = "08"
    return HO_TABLES[letter].value(repr(float(face_velocity)), spacing_code + rows_key, True, False)


def surfaces(g, rows, spacing):
    """TRA: external surface per face area and row (ft2/ft2), and the
    external over internal surface ratio."""
    tubes_per_foot = 12 / g["pitch"]
    fins_per_foot = 304.8 / spacing
    extra = rows % g["row_multiple"]
    row_factor = (rows + extra) / rows if extra else 1
    hole = (g["expanded"] / 2) ** 2 * math.pi * tubes_per_foot
    fin_surface = (g["row_pitch"] * 12 - hole) * 2 * row_factor * fins_per_foot
    tube_surface = g["expanded"] * math.pi * 12 * tubes_per_foot
    a = (fin_surface + tube_surface) / 144
    internal = g["id"] * math.pi * 12 * tubes_per_foot
    return a, a / internal * 144 / g["groove"]


def wet_bulb(dry_f):
    return WETBULB.value("H", repr(float(dry_f)), False, True)


def specific_volume(db, wb):
    tdb = (db - 32) / 1.8 + 273.16
    twb = (wb - 32) / 1.8 + 273.16
    e, a = vapour_pressure(twb)
    pv = e - a * 1013.25 * (tdb - twb)
    return tdb * 82.0567 / ((1013.25 - pv) * 28966 / 1013.25) * 16.02


def air_density(air_on_f, fluid_in_f, blow_through):
    sv = specific_volume(air_on_f, wet_bulb(air_on_f))
    if blow_through:
        return 1 / sv
    d = round_half_even(fluid_in_f - air_on_f) if fluid_in_f > 0 else None
    if d is None:
        inc = 0.5
    elif -999 <= d <= 30:
        inc = 0.5
    else:
        inc = 2.1
        for top, value in ((40, 0.6), (50, 0.85), (60, 1.1), (70, 1.35), (80, 1.6), (90, 1.85)):
            if d <= top:
                inc = value
                break
    return 1 / (inc + sv)


class Abort(Exception):
    def __init__(self, level, reason):
        super().__init__(reason)
        self.level, self.reason = level, reason


# --------------------------------------------------------------------------
# The selection's method for one model and circuiting (imperial units).

class Duty:
    """A selection's requirements in the calculation units."""

    def __init__(self, kw, air_on_c, fluid_in_c, fluid_out_c, fluid="Ethyl", percent=35,
                 pd_kpa=PD_LIMIT_KPA, tol_low=1.0, tol_high=99.0, low_pd_option=False,
                 max_spare=2):
        self.duty = kw * 3410.5119
        self.air_on = c_to_f(air_on_c)
        self.fluid_in, self.fluid_out = c_to_f(fluid_in_c), c_to_f(fluid_out_c)
        self.fluid, self.percent = fluid, 0 if fluid == "Water" else percent
        self.op_temp = (self.fluid_in + self.fluid_out) / 2
        self.pd_limit = pd_kpa / 2.98907
        self.air_on_low = self.air_on - tol_low * 1.8
        self.air_on_high = self.air_on + tol_high * 1.8
        self.low_pd_option, self.max_spare = low_pd_option, max_spare
        rho = self.prop(2000)
        cp = self.prop(4000)
        self.flow = self.duty / (rho * 9.6324 * cp * abs(self.fluid_in - self.fluid_out))
        self.label = (f"{kw:g} kW {fluid} {self.percent}% {fluid_in_c:g}->{fluid_out_c:g} C "
                      f"air {air_on_c:g} C, {pd_kpa:g} kPa")

    def prop(self, block):
        return fluid_property(self.fluid, self.percent, self.op_temp, block)


def evaluate(model, rng, duty, option, count, rating=False):
    """One circuiting of a model against a duty: the air on at which it
    meets the duty, or an Abort naming why not (level "circuit" or
    "model"), or None for a plain rejection (reason in the result)."""
    g = fin_geometry(model.fin)
    coils = rng["coils"]
    sections = model.sections // coils
    total = model.tubes * model.rows
    per_section = total // sections
    if option == "C":
        cps = count // sections
        tpc = per_section / cps
        n = int(tpc)
        small = per_section // n
        spare = per_section - small * n
        large = 0
        while spare > 1 and small > 0:
            small -= 1
            large = cps - small
            spare = per_section - small * n - large * (n + 2)
        same_end = n % 2 == 0
    else:
        tpc, cps = count, per_section // count
        spare = per_section - cps * count
        same_end = count % 2 == 0
    if cps == 0:
        return "no circuits"
    if spare > duty.max_spare:
        return f"too many spare tubes ({spare})"
    flow_coil = duty.flow / coils
    velocity = flow_coil / sections * 0.16054 / 60 / ((g["id"] / 2) ** 2 * math.pi / 144 * cps)
    vmax = rng["max_velocity"] * 3.281
    if velocity > vmax and not rating:
        raise Abort("model", f"fluid velocity {velocity / 3.281:.2f} m/s over {rng['max_velocity']:g}")
    rho, mu, cp, k = duty.prop(2000), duty.prop(3000), duty.prop(4000), duty.prop(5000)
    re = round_half_even(rho * velocity * 3600 * (g["id"] / 12) / mu)
    if re < 100 and not rating:
        raise Abort("circuit", f"Reynolds number {re} below 100")
    fl_ft = model.finned_length / 25.4 / 12
    f = 73.6 / re if re <= 2100 else 0.216 / re ** 0.2
    gf = f * (0.021 * (0.3048 * velocity) ** 2 + 0.0005 * velocity * 0.3048 + 0.75)
    length = (fl_ft + g["bend"]) * tpc + 4.593
    pd = velocity ** 2 * gf * length / (g["id"] * 64.4 / 12) + 1.34
    if pd > duty.pd_limit and not rating:
        raise Abort("model", f"pressure drop {pd * 2.98907:.1f} kPa too high")
    if pd < 2.6 and duty.pd_limit > 6.7 and not duty.low_pd_option:
        raise Abort("circuit", f"pressure drop {pd * 2.98907:.1f} kPa too low")
    use07 = rng["use07"]
    fac_fluid = fac_flen = fac_amb = fac_appr = 1.0
    if use07:
        d = abs(duty.fluid_in - duty.fluid_out - 9)
        fac_fluid = 1 + d * 0.05 / 3.6 if d <= 3.6 else 1.05
        fl = model.finned_length
        fac_flen = 1 if fl < 2400 else 1.2 if fl > 5760 else 1 + (fl - 2400) / 3360 * 0.2
        a = duty.air_on
        fac_amb = 1 if a < 77 else 1.04 if a > 86 else 1 + (a - 77) / 9 * 0.04
        d = abs(duty.fluid_in - duty.air_on - 27)
        fac_appr = 1 + d * 0.035 / 7.2 if d <= 7.2 else 1.035
    # Tube side.
    ld = fl_ft / (g["id"] / 12)
    j = 1.86 / ld ** 0.333 / re ** 0.667
    if 2100 <= re <= 6999:
        j = j + (0.025 / 7000 ** 0.2 - j) * (re - 2100) / 4900
    elif re >= 7000:
        j = 0.025 / re ** 0.2
    hi = (cp * mu / k) ** 0.333 * j * re * k / (g["id"] / 12)
    if re < 2100 and hi < 4 * k / (g["id"] / 12):
        hi = 4 * k / (g["id"] / 12)
    hi *= (1.0 if duty.percent == 100 else 1.2) * fac_fluid * fac_flen
    # Air side.
    face_area = model.tubes * g["pitch"] * model.finned_length / 25.4 / 144
    cfm = model.air_volume * 2118.96
    face_velocity = cfm / coils / face_area
    spacing = spacing_mm(model.spacing)
    a, r = surfaces(g, model.rows, spacing)
    ho = (ho_basic(model.fin, model.spacing, model.rows, face_velocity) * g["ho_factor"]
          * rng["material_factor"] * fac_appr * model.ho_factor)
    u = 1 / (r / hi + 1 / ho)
    td = duty.fluid_in - duty.air_on
    tdd = 1 if td < 27 else (face_velocity / 60 * 0.000113453 - 0.0035) * (td - 27) + 1
    u *= tdd * fac_amb
    x = duty.percent / 100
    empd = 1 if x == 1 else 1 - 0.00083 * x + 0.0001862 * x ** 2 - 0.00000438 * x ** 3 + 0.00000003161 * x ** 4
    target = duty.duty / coils / (a * u * model.area_factor * face_area * model.rows * empd)
    density = air_density(duty.air_on, duty.fluid_in, rng["blow_through"])
    air_td = duty.duty / (density * cfm * 14.46)

    def lmtd(air_on):
        d1 = duty.fluid_out - air_on
        d2 = duty.fluid_in - (air_on + air_td)
        if d1 <= 0 or d2 <= 0:
            raise Abort("circuit", "incompatible air/fluid temperatures")
        if abs(d1 - d2) < 1e-12:
            return d1
        return (d1 - d2) / math.log(d1 / d2)

    high = duty.air_on_high
    if high >= duty.fluid_out - 2:
        high = duty.fluid_out - 2 - 0.01
    if high + air_td >= duty.fluid_in - 2:
        high = duty.fluid_in - 2 - air_td - 0.01
    try:
        if lmtd(high) > target:
            raise Abort("model", "capacity is too high")
    except Abort as e:
        if e.reason.startswith("incompatible"):
            raise Abort("circuit", "high air on check failed")
        raise
    try:
        low_lmtd = lmtd(duty.air_on_low)
    except Abort:
        raise Abort("circuit", "low air on check failed")
    if low_lmtd < target:
        raise Abort("circuit", "capacity is too low")
    air_on = duty.air_on_low
    for step, sign in ((1, 1), (0.2, -1), (0.04, 1), (0.008, -1), (0.0016, 1)):
        while (lmtd(air_on) >= target) == (sign > 0):
            air_on += sign * step
    air_off = air_on + air_td
    motor = MOTORS.get(model.motor_key)
    if rating:
        return {"air_on": f_to_c(air_on)}
    if motor is None:
        return "motor not found"
    min_c, max_c = float(motor[7]), float(motor[8])
    if (min_c and air_off < c_to_f(min_c)) or (max_c and air_off > c_to_f(max_c)):
        return f"air off {f_to_c(air_off):.1f} C exceeds motor operating temperature"
    return {"air_on": f_to_c(air_on), "velocity": velocity / 3.281, "re": re,
            "pd": pd * 2.98907, "tpc": tpc, "cps": cps, "same_end": same_end}


def capacity(model, rng, kw_guess, air_on_c, fluid_in_c, fluid_out_c, count, option):
    """The duty (kW) at which a circuiting just meets the given air on:
    bisection on the duty with the selection's evaluation."""
    low, high = 0.05 * kw_guess, 20 * kw_guess
    for _ in range(60):
        mid = (low + high) / 2
        duty = Duty(mid, air_on_c, fluid_in_c, fluid_out_c, pd_kpa=1e6, low_pd_option=True,
                    tol_low=0.0, max_spare=99)
        try:
            r = evaluate(model, rng, duty, option, count, rating=True)
        except Abort as e:
            if e.reason == "capacity is too high":
                low = mid
                continue
            if e.reason in ("capacity is too low", "low air on check failed"):
                high = mid
                continue
            raise
        if isinstance(r, dict):
            # Meets the duty at an air on above the required: more duty.
            low = mid
        else:
            low = mid
    return (low + high) / 2


# --------------------------------------------------------------------------
# Fans and motors. Per diameter: air volume through a four-row coil
# (m3/s) and the pressure it takes (Pa) at 900 rpm, the fan pitch along
# the unit and across it (mm), weight of fan, motor and guard (kg), price.

FANS = {
    630: (2.10, 75.0, 900, 800, 20, 260),
    800: (3.90, 95.0, 1150, 1100, 35, 420),
    910: (5.20, 105.0, 1250, 1100, 45, 520),
}
# Speed kinds: rpm at 50 Hz, total efficiency, motor efficiency, starting
# over full-load current, air temperature limits (C), control voltage (V).
KINDS = {
    "6": (900, 0.42, 0.70, 2.5, -30, 60, 0),
    "8": (680, 0.40, 0.66, 2.2, -30, 60, 0),
    "1": (900, 0.38, 0.62, 2.8, -20, 40, 0),       # single-phase capacitor motor
    "E": (900, 0.55, 0.88, 1.0, -25, 55, 10),      # EC fan at full speed
    "S": (680, 0.55, 0.88, 1.0, -25, 55, 10),      # EC fan set to low speed
}
POLES = {"6": 6, "8": 8, "1": 6, "E": 6, "S": 6}
SPEED_CODE = {"6": "D", "8": "D", "1": "", "E": "E", "S": "S"}


def fan_figures(diameter, kind, frequency, rows):
    v900, p900 = FANS[diameter][:2]
    rpm = KINDS[kind][0] * (1.2 if frequency == 60 else 1.0)
    ratio = rpm / 900.0
    coil = {2: 1.12, 3: 1.05, 4: 1.0, 6: 0.9}[rows]   # deeper coils pass less air
    return v900 * ratio * coil, p900 * ratio ** 2, int(round(rpm))


def motor_figures(diameter, kind, volts, phase, frequency):
    """The twelve MOTOR.DAT columns of a fan of this diameter and kind (at
    its working point through a four-row coil)."""
    v, p, rpm = fan_figures(diameter, kind, frequency, 4)
    return motor_columns(diameter, KINDS[kind], kind in "ES", v, p, rpm, volts, phase)


MOTORS = {}   # filled before any evaluation: key -> the 12 columns

# Energy rating by duty over fan input (kW per kW).
ENERGY_LIMITS = ((110, "A"), (70, "B"), (45, "C"), (30, "D"))


# Tubes per circuit ("T" ranges) and circuits per coil ("C" ranges) that
# the maker builds; a model lists those that fit its coil.
TPC_LIST = [2, 3, 4, 6, 8, 10, 12, 16, 18, 24, 32, 36, 48]


# --------------------------------------------------------------------------
# One model.

class Model:
    def __init__(self, rng, name, per_row, diameter, fin, rows, spacing, kind,
                 supply=(400, 3, 50), fan_rows=1, status=0, horizontal_only=False,
                 motor=None, maker="Z", area_factor=1.0, ho_factor=1.0, category="SEP",
                 rated=True, noise_mean=True, sound_power=True):
        settings = RANGES[rng]
        coils = settings["coils"]
        self.rng, self.name, self.per_row, self.fan_rows = rng, name, per_row, fan_rows
        self.diameter, self.fin, self.rows, self.spacing, self.kind = diameter, fin, rows, spacing, kind
        self.supply, self.status, self.maker = supply, status, maker
        self.area_factor, self.ho_factor = area_factor, ho_factor
        g = fin_geometry(fin)
        assert rows % g["row_multiple"] == 0, name
        fans = per_row * fan_rows
        volts, phase, frequency = supply
        v_fan, p_fan, rpm = fan_figures(diameter, kind, frequency, rows)
        self.air_volume = round(fans * v_fan, 3)
        pitch_along, pitch_across, fan_kg, fan_price = FANS[diameter][2:]
        # Coil: the finned length spans the fans of a row; a flat bed coil
        # spans the fan rows across; each coil of a V-bank is 2.2 m high.
        self.finned_length = per_row * pitch_along
        span = 2200 if settings["vbank"] else fan_rows * pitch_across
        # Tubes high: the nearest multiple of 6, so that the common
        # circuitings divide the coil.
        self.tubes = 6 * int(round(span / (g["pitch"] * 25.4) / 6))
        assert self.tubes <= 99, name
        self.sections = coils * (1 if settings["vbank"] else fan_rows)
        self.face_area = coils * self.tubes * g["pitch"] * 0.0254 * self.finned_length * 1e-3
        self.face_velocity = self.air_volume / self.face_area
        spacing_m = spacing_mm(spacing)
        a, _ = surfaces(g, rows, spacing_m)
        self.surface = round(a * rows * self.face_area, 1)          # m2, all coils
        self.coilcode = f"{fin}  {self.tubes:02d}{rows:02d}{spacing}-{self.finned_length:05d}"
        # Circuit counts: tubes per circuit ("T") or circuits per coil ("C")
        # that leave at most 4 spare tubes per section.
        per_section = self.tubes * rows // (self.sections // coils)
        counts = [t for t in TPC_LIST if t <= per_section and per_section % t <= 4]
        if settings["option"] == "C":
            counts = sorted({(per_section // t) * (self.sections // coils) for t in counts})
        self.circuits = counts[:30]
        # Fans, motor and noise.
        self.poles = POLES[kind]
        self.speed = SPEED_CODE[kind]
        self.motor_code = motor or (("EC" if kind in "ES" else "AX") + str(diameter))
        self.motor_key = motor_key(self.motor_code, self.poles, self.speed, *supply)
        motor_cols = motor_figures(diameter, kind, volts, phase, frequency)
        self.motor_row = motor_cols
        self.input_power = round(fans * int(motor_cols[2]) / 1000.0, 3)   # kW
        lw = fan_sound_power(v_fan, p_fan, fans, kind in "ES")
        self.sound_power = int(round(lw)) if sound_power else 255
        self.noise_hori, self.noise_vert, self.noise_mean, self.bands = noise_at_10m(lw, noise_mean)
        # Dimensions: header boxes at the connection end (350 mm), at both
        # ends for opposite-end connections (500 mm).
        self.length_same = self.finned_length + 350
        self.length_opp = self.finned_length + 500
        coil_width = self.tubes * g["pitch"] * 25.4
        (self.width_hori, self.width_vert, self.height_hori,
         self.height_vert) = casing_sizes(settings["vbank"], coil_width, diameter, horizontal_only)
        # Weights: copper tube, fins (0.11 mm aluminium, or copper), a
        # casing of 18 kg per m2 of plan, fans with motors.
        tube_rows = coils * self.tubes * rows
        od, wall = g["od"] * 25.4, g["wall"] * 25.4
        tube_kg = (tube_rows * (self.finned_length + math.pi * g["pitch"] * 12.7) / 1000
                   * math.pi * (od - wall) * wall * 0.00896)
        plate = (g["pitch"] * g["row_pitch"] - math.pi * g["expanded"] ** 2 / 4) * 645.16   # mm2
        fin_m3 = tube_rows * plate * self.finned_length / spacing_m * 0.11 * 1e-9
        casing = 18 * self.length_same * self.width_hori * 1e-6
        base = tube_kg + casing + fans * fan_kg
        self.weight_al = int(round(base + fin_m3 * 2700))
        self.weight_other = int(round(base + fin_m3 * 8960))
        self.category = category
        # Catalogue duty at the rating with the circuiting the maker rates
        # (the one whose fluid velocity comes nearest 1 m/s).
        self.duty = 0.0
        self.rating_circuit = None
        if rated:
            self.duty = self.rate()
        self.ratio = self.duty / self.input_power if self.duty else 0
        self.energy = energy_rating(self.ratio, ENERGY_LIMITS) if rated else ""
        # Prices (slots of the range files): 1 aluminium fins, 2 copper
        # fins, 3 epoxy-coated fins, 4 vertical mounting, 5 drain-down
        # valves for water, 6 to 8 unused.
        coil = 8 * self.surface / 10 + 15 * tube_rows / 10
        unit = 900 + fans * (fan_price + (300 if kind in "ES" else 0)) + coil + 20 * self.length_same / 100
        self.prices = [unit, unit + 1.1 * coil, unit + 0.25 * coil, 180 + 45 * fans, 240, 0, 0, 0]
        self.prices = [round(p / 5) * 5 for p in self.prices]

    def rate(self):
        rng = RANGES[self.rng]
        r = RATING
        guess = 8.0 * self.air_volume
        best, best_gap = None, None
        probe = Duty(guess, r["air_on"], r["fluid_in"], r["fluid_out"])
        for count in self.circuits:
            if rng["option"] == "C":
                cps = count // (self.sections // rng["coils"])
                per = self.tubes * self.rows // (self.sections // rng["coils"])
                n = per / cps
            else:
                n = count
                cps = self.tubes * self.rows // (self.sections // rng["coils"]) // count
            g = fin_geometry(self.fin)
            sections = self.sections // rng["coils"]
            v = (probe.flow / rng["coils"] / sections * 0.16054 / 60
                 / ((g["id"] / 2) ** 2 * math.pi / 144 * cps)) / 3.281
            gap = abs(math.log(v / min(1.0, rng["max_velocity"] * 0.7)))
            if best_gap is None or gap < best_gap:
                best, best_gap = count, gap
        self.rating_circuit = best
        kw = capacity(self, rng, guess, r["air_on"], r["fluid_in"], r["fluid_out"], best, rng["option"])
        return round(kw, 1)

    def columns(self):
        c = unit_columns(self)
        c.update({
            "duty": num(self.duty * RANGES[self.rng]["duty_scale"], 5),
            "coilcode": self.coilcode, "areafactor": num(self.area_factor, 4),
            "hofactor": num(self.ho_factor, 4),
        })
        for i in range(30):
            c[f"circuit{i + 1}"] = self.circuits[i] if i < len(self.circuits) else 0
        return c


COLUMNS = (["range", "model", "poles", "speed", "volts", "phase", "frequency", "duty",
            "noisevert", "noisehori", "noisemean", "soundpower", "airvolume", "fansperrow",
            "fanrows", "energyrating", "inputpower", "motor", "lengthsame", "lengthopp",
            "widthhori", "widthvert", "heighthori", "heightvert", "weightal", "weightother",
            "coilcode", "sections", "surface", "areafactor", "hofactor"]
           + [f"circuit{i}" for i in range(1, 31)] + [f"price{i}" for i in range(1, 9)]
           + ["status"] + [f"dba{i}" for i in range(1, 9)] + ["category", "fanset"])

# What the range files say and the figures depend on. duty_scale turns the
# catalogue duty in kW into the range's catalogue unit.
RANGES = {
    "DFH": {"coils": 1, "vbank": False, "option": "T", "max_velocity": 3.048, "use07": False,
            "material_factor": 1.0, "blow_through": False, "duty_scale": 1.0},
    "DVB": {"coils": 2, "vbank": True, "option": "T", "max_velocity": 2.5, "use07": True,
            "material_factor": 1.0, "blow_through": False, "duty_scale": 1.0},
    "DLC": {"coils": 1, "vbank": False, "option": "C", "max_velocity": 1.5, "use07": False,
            "material_factor": 1.0, "blow_through": True, "duty_scale": 3410.5119},
}

THREE_PHASE = (400, 3, 50)
EC_SUPPLY = (400, 3, 99)


def dfh_models():
    """Flat-bed dry coolers, 800 mm axial fans, 5/8 in tubes (fin type E),
    12 fins per inch. Name: DFH-<fans per row><fan rows>-<coil rows><fin
    type>-<orientation><fan set><motor wiring>."""
    def m(per_row, fan_rows, rows, kind, suffix="", wiring="D", **kw):
        name = f"DFH-{per_row}{fan_rows}-{rows}E-H{kind}{wiring}{suffix}"
        return Model("DFH", name, per_row, 800, "E", rows, "12", kind, fan_rows=fan_rows, **kw)
    return [
        m(1, 1, 4, "6"), m(1, 1, 4, "8"), m(2, 1, 4, "6"), m(2, 1, 4, "8"), m(2, 1, 6, "6"),
        m(3, 1, 4, "6"), m(3, 1, 6, "8"), m(4, 1, 4, "6"), m(4, 1, 6, "6"),
        m(2, 2, 4, "6"), m(3, 2, 4, "6"), m(3, 2, 6, "8"), m(4, 2, 4, "6"), m(4, 2, 6, "6"),
        m(5, 2, 6, "6", horizontal_only=True), m(6, 2, 6, "6", horizontal_only=True),
        m(3, 1, 4, "6", suffix="-60", supply=(460, 3, 60)),
        m(4, 1, 6, "8", status=-1),
        m(2, 1, 4, "8", wiring="Y", motor="AX800Y"),
        m(3, 1, 4, "E", wiring="3", supply=EC_SUPPLY, maker="W"),
    ]


def dvb_models():
    """V-bank dry coolers: two coils of grooved 5/8 in tubes (fin type F),
    10 fins per inch, set in a V under two rows of 910 mm EC fans."""
    def m(per_row, rows, kind, **kw):
        name = f"DVB-{per_row}2-{rows}F-H{kind}3"
        return Model("DVB", name, per_row, 910, "F", rows, "10", kind, supply=EC_SUPPLY,
                     fan_rows=2, horizontal_only=True, maker="W", area_factor=0.95, **kw)
    return [
        m(2, 4, "E"), m(3, 4, "E"), m(3, 6, "E"), m(4, 4, "E"), m(4, 6, "E"), m(5, 6, "E"),
        m(6, 6, "E"), m(4, 6, "S"), m(5, 6, "S"), m(6, 6, "S", status=-2),
    ]


def dlc_models():
    """The discontinued range: 630 mm fans, 3/8 in tubes (fin type A) with
    2 mm fins, circuits per coil, single- and three-phase motors; rated in
    Btu/hr for a TD of 27 F; no sound power, no equipment category."""
    def m(per_row, rows, supply, suffix, **kw):
        kind = "1" if supply[1] == 1 else "6"
        name = f"DLC {per_row}1{rows}A{suffix}"
        return Model("DLC", name, per_row, 630, "A", rows, "M2", kind, supply=supply, maker="",
                     ho_factor=0.9, category="", sound_power=False, noise_mean=False,
                     horizontal_only=True, **kw)
    one = (230, 1, 50)
    return [
        m(1, 3, one, "-1PH"), m(1, 4, one, "-1PH"), m(2, 3, one, "-1PH"), m(2, 4, one, "-1PH"),
        m(1, 4, THREE_PHASE, "-3PH"), m(2, 4, THREE_PHASE, "-3PH"), m(3, 3, THREE_PHASE, "-3PH"),
        m(3, 4, THREE_PHASE, "-3PH"), m(4, 4, THREE_PHASE, "-3PH"),
        m(4, 4, THREE_PHASE, "-3PH-X", status=-1),
        m(4, 3, THREE_PHASE, "-3PH-N", rated=False),
    ]


# Motor keys that no line of MOTOR.DAT lists: the 800 mm motor wound in
# star for the low-noise model.
MISSING_MOTORS = {"AX800Y 8D 400-3-50", "AX800Y 8D 230-3-50"}


def motor_table(model_lists):
    motors = {}
    for models in model_lists:
        for model in models:
            keys = [(model.motor_key, model.motor_row)]
            volts, phase, frequency = model.supply
            if phase == 3 and frequency == 50 and model.kind not in "ES":
                # The three-phase motors wound for 230 V (motor wiring "L").
                keys.append((motor_key(model.motor_code, model.poles, model.speed, 230, 3, 50),
                             motor_figures(model.diameter, model.kind, 230, 3, 50)))
            for key, row in keys:
                if key not in MISSING_MOTORS:
                    motors[key] = row
    return motors


def build():
    # The motor table first: the rating needs the motors' air limits only
    # for the selection check, so the models are made with a provisional
    # table of every motor and rated afterwards.
    global MOTORS
    makers = {"DFH": dfh_models, "DVB": dvb_models, "DLC": dlc_models}
    return {name: make() for name, make in makers.items()}


def provisional_motors():
    """Every motor the model lists name, before the models are rated."""
    rows = {}
    for diameter, kinds, supplies, code_of in (
            (800, "68", [THREE_PHASE, (460, 3, 60), (230, 3, 50)], lambda k: "AX800"),
            (800, "E", [EC_SUPPLY], lambda k: "EC800"),
            (910, "ES", [EC_SUPPLY], lambda k: "EC910"),
            (630, "6", [THREE_PHASE, (230, 3, 50)], lambda k: "AX630"),
            (630, "1", [(230, 1, 50)], lambda k: "AX630")):
        for kind in kinds:
            for supply in supplies:
                key = motor_key(code_of(kind), POLES[kind], SPEED_CODE[kind], *supply)
                rows[key] = motor_figures(diameter, kind, *supply)
    return rows


def check(ranges):
    duties = [
        Duty(30, 32, 40, 35), Duty(60, 32, 40, 35), Duty(100, 32, 40, 35), Duty(150, 32, 40, 35),
        Duty(200, 28, 40, 35, percent=40), Duty(300, 25, 40, 35), Duty(300, 32, 40, 35),
        Duty(150, 32, 40, 35, fluid="Propy", percent=40), Duty(80, 30, 45, 38, fluid="Water"),
        Duty(20, 35, 45, 40),
    ]
    for duty in duties:
        print("==", duty.label)
        for name, models in ranges.items():
            rng = RANGES[name]
            for model in models:
                if model.status < 0:
                    continue
                # Duty window of the model check (TD ratio squared, speed 0.5).
                td = duty.op_temp - duty.air_on
                cat_td = RATING_TD * 1.8
                est = model.duty * 3410.5119 / cat_td * td
                ratio = max(1.0, td / cat_td) ** 2
                factor = 0.5 / ratio
                if not duty.duty * factor <= est <= duty.duty / factor:
                    continue
                out = []
                counts = list(reversed(model.circuits)) if rng["option"] == "C" else model.circuits
                for count in counts:
                    try:
                        r = evaluate(model, rng, duty, rng["option"], count)
                    except Abort as e:
                        out.append(f"{count}:{e.reason}")
                        if e.level == "model":
                            break
                        continue
                    if isinstance(r, dict):
                        out.append(f"{count}:OK air on {r['air_on']:.2f} v {r['velocity']:.2f} "
                                   f"Re {r['re']} pd {r['pd']:.1f}")
                    else:
                        out.append(f"{count}:{r}")
                print(f"  {model.name:22s} cat {model.duty:7.1f}  " + " | ".join(out))


def main():
    global MOTORS
    MOTORS = provisional_motors()
    for key in MISSING_MOTORS:
        MOTORS.pop(key, None)
    ranges = build()
    MOTORS = motor_table(ranges.values())
    for name, models in ranges.items():
        write_model_table(HERE, name, "dryc", COLUMNS, models)
    write_motor_table(os.path.join(OUT, "MOTOR.DAT"), MOTORS, 12)
    # Fin materials: aluminium, copper and epoxy-coated.
    write_fin_materials(os.path.join(OUT, "FinMatl.dat"), ("AL", "CU", "EP"))
    if "--check" in sys.argv:
        for name, models in ranges.items():
            for model in models:
                print(f"{model.name:22s} duty {model.duty:7.1f} kW  air {model.air_volume:6.2f} m3/s "
                      f"fv {model.face_velocity:4.2f}  tubes {model.tubes} x {model.rows}  "
                      f"circuits {model.circuits} rated {model.rating_circuit}  "
                      f"P {model.input_power} kW  {model.noise_hori} dB(A)  {model.energy}")
        check(ranges)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    main()
