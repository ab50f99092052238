#!/usr/bin/env python3
"""Writes the condensers' sample catalogue figures (product folder "COND").

    python3 data/catalogue/COND/cond_catalogue.py

Run once after a change here; the build uses the files this writes. Written:

  data/catalogue/COND/<RANGE>.models.tsv   one line a model, named columns in
                                           the record layout cond.layout; the
                                           build turns each into <RANGE>.mod
  data/Data/COND/MOTOR.DAT                 fan motors by motor key (12 columns)
  data/Data/COND/FinMatl.dat               fin material capacity factors
  data/Data/COND/CentDCA.dat               centrifugal fan option of range DCA
  data/Data/IMPMETCONN.DAT                 connection sizes, inch and metric

The range files (<RANGE>.rng) and the product settings (COND.ini) are
written by hand; they name the tables and the price slots that the figures
below fill. data/README.md says how the figures are derived. Standard
library only.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))   # catalogue_common.py, one folder up
sys.dont_write_bytecode = True              # no __pycache__ beside the sources
from catalogue_common import (DATA, DISTANCE_10M, air_side_coefficient,  # noqa: E402
                              casing_sizes, energy_rating, fan_sound_power, motor_columns,
                              motor_key, noise_at_10m, num, read_fin_types, size_by_limit,
                              spacing_mm, unit_columns, write_fin_materials, write_model_table,
                              write_motor_table, write_sorted_table)

OUT = os.path.join(DATA, "COND")

# --------------------------------------------------------------------------
# Rating point of the catalogue duty: air on 25 C, condensing (dew point)
# 40 C, so TD 15 K; R404A.
RATING_TD = 15.0
AIR_DENSITY = 1.184        # kg/m3, dry air at 25 C and 1013.25 mbar
AIR_CP = 1.006             # kJ/(kg K)
SURFACE_EFFICIENCY = 0.85  # fins and tubes together
H_INSIDE = 3000.0          # W/(m2 K), condensing refrigerant on the inner surface
FIN_THICKNESS = 0.11       # mm, aluminium condenser fins

# Coil geometry from the shared fin type table (mm).
FIN_TYPES = read_fin_types()


# --------------------------------------------------------------------------
# Fans. Per diameter: air volume through the coil (m3/s) and the pressure
# it takes (Pa) at 900 rpm, the fan pitch along the unit and across it
# (mm), the weight of fan, motor and guard (kg) and the fan's price. Other
# speeds follow the fan laws: V ~ n, p ~ n^2.

FANS = {
    500: (0.95, 45.0, 650, 650, 12, 180),
    630: (1.90, 70.0, 800, 800, 20, 260),
    800: (4.00, 100.0, 1150, 1100, 35, 420),
    910: (5.60, 110.0, 1250, 1100, 45, 520),
}
# Speed kinds: rpm at 50 Hz, total efficiency (air power over input),
# motor efficiency (output over input), starting over full-load current,
# air temperature limits (C), control voltage (V).
KINDS = {
    "4": (1380, 0.40, 0.72, 3.0, -30, 60, 0),
    "6": (900, 0.42, 0.70, 2.5, -30, 60, 0),
    "8": (680, 0.40, 0.66, 2.2, -30, 60, 0),
    "C": (450, 0.35, 0.60, 2.0, -30, 60, 0),       # 12 poles
    "1": (900, 0.38, 0.62, 2.8, -20, 45, 0),       # single-phase capacitor motor
    "E": (900, 0.55, 0.88, 1.0, -25, 55, 10),      # EC fan at full speed
    "S": (680, 0.55, 0.88, 1.0, -25, 55, 10),      # EC fan set to low speed
}
POLES = {"4": 4, "6": 6, "8": 8, "C": 12, "1": 6, "E": 6, "S": 6}
SPEED_CODE = {"4": "D", "6": "D", "8": "D", "C": "D", "1": "", "E": "E", "S": "S"}


def fan_figures(diameter, kind, frequency):
    v900, p900 = FANS[diameter][:2]
    rpm = KINDS[kind][0] * (1.2 if frequency == 60 else 1.0)
    ratio = rpm / 900.0
    return v900 * ratio, p900 * ratio ** 2, int(round(rpm))


def motor_figures(diameter, kind, volts, phase, frequency):
    """The twelve MOTOR.DAT columns of a fan of this diameter and kind."""
    v, p, rpm = fan_figures(diameter, kind, frequency)
    return motor_columns(diameter, KINDS[kind], kind in "ES", v, p, rpm, volts, phase)


# --------------------------------------------------------------------------
# Connections by heat rejection at the rating (kW, R404A): hot gas inlet,
# liquid outlet; inch sizes of copper tube.

INCH_SIZES = ['3/8"', '1/2"', '5/8"', '3/4"', '7/8"', '1 1/8"', '1 3/8"', '1 5/8"', '2 1/8"',
              '2 5/8"', '3 1/8"', '3 5/8"', '4 1/8"']
METRIC_SIZES = ["mm 10", "mm 12", "mm 16", "mm 18", "mm 22", "mm 28", "mm 35", "mm 42", "mm 54",
                "mm 64", "mm 76,1", "mm 88,9", "mm 108"]


def hot_gas_connection(q):
    return size_by_limit(q, ((10, '7/8"'), (20, '1 1/8"'), (35, '1 3/8"'), (60, '1 5/8"'),
                             (100, '2 1/8"'), (160, '2 5/8"')), '3 1/8"')


def liquid_connection(q):
    return size_by_limit(q, ((10, '5/8"'), (20, '7/8"'), (40, '1 1/8"'), (70, '1 3/8"'),
                             (120, '1 5/8"')), '2 1/8"')


def metric(size):
    return METRIC_SIZES[INCH_SIZES.index(size)]


# Energy rating by COP (duty over fan input, kW per kW).
ENERGY_LIMITS = ((100, "A"), (60, "B"), (35, "C"), (20, "D"))


# --------------------------------------------------------------------------
# One model.

class Model:
    """A model from its design choices; every figure of its record follows."""

    def __init__(self, rng, name, per_row, diameter, fin, rows, code, kind,
                 supply=(400, 3, 50), fan_rows=1, coils=1, vbank=False, status=0,
                 horizontal_only=False, opposite_only=False, sub_opposite=False,
                 sub_builtin=False, sub_conns=True, motor=None, maker="Z",
                 metric_conns=False, noise_mean=True, sound_power=True, rated=True,
                 speed=None):
        self.rng, self.name, self.per_row, self.fan_rows = rng, name, per_row, fan_rows
        self.diameter, self.fin, self.rows, self.code, self.kind = diameter, fin, rows, code, kind
        self.supply, self.status, self.maker = supply, status, maker
        g = FIN_TYPES[fin]
        assert rows % g["row_multiple"] == 0, name
        fans = per_row * fan_rows
        volts, phase, frequency = supply
        v_fan, p_fan, rpm = fan_figures(diameter, kind, frequency)
        self.air_volume = round(fans * v_fan, 3)
        pitch_along, pitch_across, fan_kg, fan_price = FANS[diameter][2:]
        # Coil: the finned length spans the fans of a row; a flat bed coil
        # spans the fan rows across, each coil of a V-bank is 2.2 m high.
        self.finned_length = per_row * pitch_along
        span = 2200 if vbank else fan_rows * pitch_across
        self.tubes = int(round(span / g["pitch"]))
        assert self.tubes <= 99, name
        self.coils = coils
        self.face_area = coils * self.tubes * g["pitch"] * self.finned_length * 1e-6
        self.face_velocity = self.air_volume / self.face_area
        self.spacing = spacing_mm(code)
        # Surfaces per tube and row (mm2 per mm of length): both faces of
        # the fin plates between the tube holes, and the bare tube between
        # the fins.
        plate = g["pitch"] * g["row_pitch"] - math.pi * g["od"] ** 2 / 4
        outer = 2 * plate / self.spacing + math.pi * g["od"] * (1 - FIN_THICKNESS / self.spacing)
        inner = math.pi * g["id"]
        tube_rows = coils * self.tubes * rows
        self.surface = round(tube_rows * outer * self.finned_length * 1e-6, 1)
        ho = air_side_coefficient(fin, self.face_velocity, self.spacing, rows)
        self.u = 1 / (1 / (SURFACE_EFFICIENCY * ho) + (outer / inner) / H_INSIDE)
        ua = self.u * self.surface / 1000.0                     # kW/K
        c_air = AIR_DENSITY * AIR_CP * self.air_volume          # kW/K
        self.effectiveness = 1 - math.exp(-ua / c_air)
        self.duty = round(c_air * self.effectiveness * RATING_TD, 1) if rated else 0
        # Fans, motor and noise.
        self.poles = POLES[kind]
        self.speed = SPEED_CODE[kind] if speed is None else speed
        default_code = ("EC" if kind in "ES" else "AX") + str(diameter)
        self.motor_code = motor or default_code
        self.motor_key = motor_key(self.motor_code, self.poles, self.speed, *supply)
        self.motor = motor_figures(diameter, kind, volts, phase, frequency)
        self.input_power = round(fans * int(self.motor[2]) / 1000.0, 3)   # kW
        lw = fan_sound_power(v_fan, p_fan, fans, kind in "ES")
        self.sound_power = int(round(lw)) if sound_power else (255 if rng == "LCO" else 0)
        self.noise_hori, self.noise_vert, self.noise_mean, self.bands = noise_at_10m(lw, noise_mean)
        self.cop = self.duty / self.input_power if self.duty else 0
        self.energy = energy_rating(self.cop, ENERGY_LIMITS) if rated else ""
        # Refrigerant side: circuits of about 12 (3/8 in) or 8 (1/2 in) tube
        # passes; one section per fan row of a flat bed.
        self.sections = 1 if vbank else fan_rows
        passes = {"A": 12, "B": 12, "C": 8}[fin]
        self.circuits = max(1, int(round(self.tubes * rows / passes)))
        bend = math.pi * g["pitch"] / 2
        self.volume = round(tube_rows * math.pi * g["id"] ** 2 / 4
                            * (self.finned_length + bend) * 1e-6, 1)           # dm3
        self.charge = round(self.volume * 1e-3 * 0.25 * 1050, 2)              # kg R404A, 25 % liquid
        q = self.duty if rated else 10
        self.inconn = hot_gas_connection(q / coils)
        self.outconn = liquid_connection(q / coils)
        if coils > 1:
            self.inconn, self.outconn = "2 x " + self.inconn, "2 x " + self.outconn
        sub = liquid_connection(q * 0.3)
        self.subinconn = self.suboutconn = sub if sub_conns else ""
        if metric_conns:
            self.inconn, self.outconn = metric(self.inconn), metric(self.outconn)
            if sub_conns:
                self.subinconn = self.suboutconn = metric(sub)
        self.sub_builtin, self.sub_opposite = int(sub_builtin), int(sub_opposite)
        # Casing: header box at the connection end (350 mm), at both ends
        # for opposite-end connections (500 mm).
        self.length_same = 0 if opposite_only else self.finned_length + 350
        self.length_opp = self.finned_length + 500
        (self.width_hori, self.width_vert, self.height_hori,
         self.height_vert) = casing_sizes(vbank, self.tubes * g["pitch"], diameter, horizontal_only)
        # Weights: copper tube, fins, a casing of 18 kg per m2 of plan
        # (galvanised sheet, legs and fan deck), fans with motors.
        wall = g["wall"]
        tube_kg = tube_rows * (self.finned_length + bend) / 1000 * math.pi * (g["tube_od"] - wall) * wall * 0.00896
        fin_m3 = tube_rows * plate * self.finned_length / self.spacing * FIN_THICKNESS * 1e-9
        length = self.length_same or self.length_opp
        casing = 18 * length * self.width_hori * 1e-6
        base = tube_kg + casing + fans * fan_kg
        self.weight_al = int(round(base + fin_m3 * 2700))
        self.weight_other = int(round(base + fin_m3 * 8960))
        # Equipment category by maximum pressure x volume (28 bar, group 2).
        ps_v = 28 * self.volume
        self.category = "SEP" if ps_v <= 50 else "I" if ps_v <= 200 else "II" if ps_v <= 1000 else "III"
        # Prices (slots by the range files): 1 aluminium fins, 2 copper
        # fins, 3 epoxy-coated fins, 4 subcooling section, 5 vertical
        # mounting, 6 centrifugal fan (each), 7 high pressure coil, 8 unused.
        coil = 9 * self.surface + 12 * self.circuits * coils
        unit = 700 + fans * (fan_price + (300 if kind in "ES" else 0)) + coil + 18 * length / 100
        self.prices = [unit, unit + 1.2 * coil, unit + 0.25 * coil,
                       0 if sub_builtin else 120 + 0.1 * coil, 150 + 40 * fans,
                       650 if rng == "DCA" else 0, 0.08 * unit, 0]
        self.prices = [round(p / 5) * 5 for p in self.prices]

    def columns(self):
        c = unit_columns(self)
        c.update({
            "duty": num(self.duty, 4),
            "subbuiltin": self.sub_builtin, "subopposite": self.sub_opposite,
            "coilcode": f"{self.fin}  {self.tubes:02d}{self.rows:02d}{self.code}-{self.finned_length:05d}",
            "circuits": self.circuits, "inconn": self.inconn, "outconn": self.outconn,
            "subinconn": self.subinconn, "suboutconn": self.suboutconn,
            "volume": num(self.volume, 4), "charge": num(self.charge, 3),
        })
        return c


COLUMNS = (["range", "model", "poles", "speed", "volts", "phase", "frequency", "duty",
            "noisevert", "noisehori", "noisemean", "soundpower", "airvolume", "fansperrow",
            "fanrows", "energyrating", "inputpower", "motor", "subbuiltin", "subopposite",
            "lengthsame", "lengthopp", "widthhori", "widthvert", "heighthori", "heightvert",
            "weightal", "weightother", "coilcode", "circuits", "sections", "surface", "inconn",
            "outconn", "subinconn", "suboutconn", "volume", "charge"]
           + [f"price{i}" for i in range(1, 9)] + ["status"]
           + [f"dba{i}" for i in range(1, 9)] + ["category", "fanset"])

THREE_PHASE = (400, 3, 50)
EC_SUPPLY = (400, 3, 99)


def hca_models():
    """Flat-bed condensers, 800 mm axial fans, 3/8 in tubes, 2.1 mm fins.
    Name: HCA-<fans per row><fan rows>-<coil rows><fin type>-<orientation>
    <fan set><motor wiring>."""
    def m(per_row, fan_rows, rows, kind, suffix="", wiring="D", **kw):
        name = f"HCA-{per_row}{fan_rows}-{rows}A-H{kind}{wiring}{suffix}"
        kw.setdefault("sub_opposite", fan_rows > 1)
        return Model("HCA", name, per_row, 800, "A", rows, "12", kind, fan_rows=fan_rows, **kw)
    return [
        m(1, 1, 2, "6"), m(1, 1, 3, "6"), m(1, 1, 3, "8"), m(1, 1, 3, "C"),
        m(2, 1, 3, "6"), m(2, 1, 3, "8"), m(2, 1, 3, "C"), m(2, 1, 4, "8"),
        m(3, 1, 3, "6"), m(3, 1, 3, "8"), m(3, 1, 4, "8"),
        m(4, 1, 3, "6"), m(4, 1, 4, "8"),
        m(2, 2, 3, "6"), m(3, 2, 3, "8", opposite_only=True),
        m(2, 1, 3, "6", suffix="-60", supply=(460, 3, 60)),
        m(3, 1, 3, "8", wiring="Y", speed="Y"),
        m(4, 1, 4, "C", status=-1),
        m(4, 2, 4, "6", opposite_only=True, horizontal_only=True),
        m(2, 1, 3, "E", wiring="3", supply=EC_SUPPLY, maker="W"),
    ]


def vbk_models():
    """V-bank condensers, two coils of 1/2 in tubes, 2.5 mm fins, two rows
    of 910 mm EC fans along the top. Built-in subcooling circuits."""
    def m(per_row, rows, kind, maker="W", **kw):
        name = f"VBK-{per_row}2-{rows}C-H{kind}3" + ("" if maker == "W" else "-" + maker)
        return Model("VBK", name, per_row, 910, "C", rows, "10", kind, supply=EC_SUPPLY,
                     fan_rows=2, coils=2, vbank=True, sub_builtin=True, horizontal_only=True,
                     maker=maker, **kw)
    return [
        m(2, 2, "E"), m(2, 4, "E"), m(3, 2, "E"), m(3, 4, "E"), m(4, 4, "E"), m(5, 4, "E"),
        m(6, 4, "E"), m(3, 4, "S"), m(4, 4, "S"), m(6, 4, "S", status=-2),
        m(4, 4, "E", maker="Z"), m(6, 4, "S", maker="Z"),
    ]


def dca_models():
    """Compact condensers, 630 mm axial fans (centrifugal fans as an
    option for ducted air), 3/8 in tubes, 2.1 mm fins."""
    def m(per_row, rows, kind, supply=THREE_PHASE, wiring="D", **kw):
        name = f"DCA-{per_row}1-{rows}A-H{kind}{wiring}"
        return Model("DCA", name, per_row, 630, "A", rows, "12", kind, supply=supply, **kw)
    one = (230, 1, 50)
    return [
        m(1, 2, "6"), m(1, 3, "6"), m(1, 3, "8"), m(2, 2, "6"), m(2, 3, "6"), m(2, 3, "8"),
        m(3, 3, "6"), m(3, 4, "6"), m(1, 3, "1", supply=one, wiring="1"),
        m(2, 3, "1", supply=one, wiring="1"),
    ]


def lco_models():
    """The discontinued range: 500 mm fans (four-pole three-phase, six-pole
    single-phase motors), 3/8 in tubes, 2.5 mm fins, metric connections, no mean noise and no sound power in the
    catalogue."""
    def m(per_row, rows, supply, suffix, **kw):
        name = f"LCO {per_row}0{rows}{suffix}"
        kind = "1" if supply[1] == 1 else "4"
        return Model("LCO", name, per_row, 500, "A", rows, "10", kind, supply=supply,
                     metric_conns=True, noise_mean=False, sound_power=False, maker="",
                     sub_conns=False, **kw)
    one, three = (230, 1, 50), THREE_PHASE
    return [
        m(1, 2, one, "-1PH"), m(1, 3, one, "-1PH"), m(2, 2, one, "-1PH"), m(2, 3, one, "-1PH"),
        m(1, 3, three, "-3PH"), m(2, 3, three, "-3PH"), m(3, 3, three, "-3PH"),
        m(4, 3, three, "-3PH"), m(3, 3, three, "-3PH-X", status=-1),
        m(4, 2, three, "-3PH-N", rated=False),
    ]


# Motor keys that no line of MOTOR.DAT lists: the 800 mm motor wound in
# star (speed code Y), at either voltage.
MISSING_MOTORS = {"AX800 8Y 400-3-50", "AX800 8Y 230-3-50"}


def write_motors(models):
    motors = {}
    for model in models:
        if model.motor_key not in MISSING_MOTORS:
            motors[model.motor_key] = model.motor
        volts, phase, frequency = model.supply
        if model.rng == "HCA" and phase == 3 and frequency == 50 and model.kind not in "ES":
            # The three-phase motors wound for 230 V (motor wiring "L").
            key = motor_key(model.motor_code, model.poles, model.speed, 230, 3, 50)
            if key not in MISSING_MOTORS:
                motors[key] = motor_figures(model.diameter, model.kind, 230, 3, 50)
    write_motor_table(os.path.join(OUT, "MOTOR.DAT"), motors, 12)


def write_centrifugal(models):
    """CentDCA.dat: per model (row "630H " + model name; the vertical
    variant too), the centrifugal fan's speed (columns 1000 + external
    pressure), input power in W (2000 + pressure) and noise in dB(A) at
    10 m (3000 + pressure), for the model's air volume against the coil
    and the external pressure. 0 where the fan would exceed 1300 rpm."""
    pressures = list(range(0, 501, 50))
    columns = [str(base + p) for base in (1000, 2000, 3000) for p in pressures]
    rows = []
    for model in models:
        fans = model.per_row * model.fan_rows
        v = model.air_volume / fans
        coil_p = fan_figures(model.diameter, model.kind, model.supply[2])[1]
        speeds, powers, noises = [], [], []
        for p in pressures:
            total = coil_p + p + 60           # casing and outlet losses
            rpm = 10 * round(700 * math.sqrt(total / 130.0) * (v / 1.9) ** 0.3 / 10)
            if rpm > 1300:
                speeds.append("0"), powers.append("0"), noises.append("0")
                continue
            speeds.append(str(rpm))
            powers.append(str(5 * round(v * total / 0.5 / 5)))
            lw = 10 * math.log10(v) + 20 * math.log10(total) + 33 + 10 * math.log10(fans)
            noises.append(str(int(round(lw - DISTANCE_10M))))
        for variant in (model.name, model.name.replace("-H", "-V", 1)):
            rows.append(("630H " + variant, speeds + powers + noises))
    write_sorted_table(os.path.join(OUT, "CentDCA.dat"), "Model", columns, rows)


def write_tables():
    # Fin materials: aluminium, copper, epoxy-coated and galvanised steel.
    write_fin_materials(os.path.join(OUT, "FinMatl.dat"))
    # Connection sizes: the inch sizes of copper tube and the metric tube
    # that replaces each. Rows are keyed as the selector splits a size: an
    # inch size's blank becomes "-" ("1 3/8"" -> "1-3/8""); columns are
    # the unit systems, "I" inch and "M" metric. Metric texts begin with
    # "mm" so that a row can tell its unit system by the first character.
    rows = []
    for inch, mm in zip(INCH_SIZES, METRIC_SIZES):
        rows.append((inch.replace(" ", "-", 1), [inch, mm]))
        rows.append((mm, [inch, mm]))
    write_sorted_table(os.path.join(DATA, "IMPMETCONN.DAT"), "Size", ["I", "M"], rows)


def main():
    ranges = {"HCA": hca_models(), "VBK": vbk_models(), "DCA": dca_models(), "LCO": lco_models()}
    everything = []
    for name, models in ranges.items():
        write_model_table(HERE, name, "cond", COLUMNS, models)
        everything += models
    write_motors(everything)
    write_centrifugal(ranges["DCA"])
    write_tables()


if __name__ == "__main__":
    main()
