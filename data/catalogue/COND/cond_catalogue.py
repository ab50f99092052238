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

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "Data")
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
DISTANCE_10M = 10 * math.log10(2 * math.pi * 10 ** 2)   # 28.0 dB: hemisphere of 10 m


def num(value, sig=5):
    """Plain decimal text with `sig` significant digits, no trailing zeros."""
    if value == 0:
        return "0"
    decimals = max(0, sig - 1 - int(math.floor(math.log10(abs(value)))))
    text = f"{value:.{decimals}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def write_lines(path, lines):
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def write_table(path, corner, column_keys, rows):
    """rows: (row key, cell texts); CR LF lines as the table reader expects."""
    lines = ["\t".join([corner] + list(column_keys))]
    lines += ["\t".join([key] + list(cells)) for key, cells in rows]
    write_lines(path, lines)


def text_order(key):
    """The lookup's text key order: bytes compared after ASCII lower-casing."""
    return key.lower().encode("cp1252")


# --------------------------------------------------------------------------
# Coil geometry from the shared fin type table (inches there, mm here).

def read_fin_types():
    types = {}
    with open(os.path.join(DATA, "FinType.dat"), newline="") as f:
        lines = f.read().split("\r\n")
    for line in lines[1:]:
        if not line:
            break
        cells = line.split("\t")
        v = [float(c) for c in cells[1:]]
        types[cells[0]] = {
            "pitch": v[0] * 25.4, "row_pitch": v[1] * 25.4, "row_multiple": int(v[2]),
            "od": (v[3] + v[4]) * 25.4,                       # expanded outside diameter
            "id": (v[3] - 2 * v[5] + v[4]) * 25.4,            # inside diameter
            "wall": v[5] * 25.4, "tube_od": v[3] * 25.4,
        }
    return types


FIN_TYPES = read_fin_types()
HO_BASE = {"A": 10.5, "B": 10.5, "C": 9.0, "D": 9.0, "E": 8.0, "F": 8.0}  # Btu/(h ft2 F)
BTU_COEFFICIENT = 5.678263  # W/(m2 K) per Btu/(h ft2 F)


def spacing_mm(code):
    """Fin spacing of a coil code's two spacing characters."""
    if code[0] == "M":
        return float(code[1])
    if code[0] == "N":
        return 10.0 + float(code[1])
    return 25.4 / int(code)


def air_side_coefficient(fin, velocity, spacing, rows):
    """W/(m2 K): the air-side coefficient of the shared <letter>.ho tables."""
    fpm = velocity * 196.85
    row_factor = 1 + 0.1 * (4 - rows) / 3 if rows <= 4 else 1 - 0.01 * (rows - 4)
    btu = HO_BASE[fin] * (fpm / 500.0) ** 0.55 * (2.5 / spacing) ** 0.2 * row_factor
    return btu * BTU_COEFFICIENT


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
    rpm50, eff, motor_eff, start_ratio, min_air, max_air, control = KINDS[kind]
    v, p, rpm = fan_figures(diameter, kind, frequency)
    p_in = 5 * round(v * p / eff / 5)
    p_out = 5 * round(p_in * motor_eff / 5)
    if phase == 1:
        flc = p_in / (volts * 0.90)
    else:
        flc = p_in / (math.sqrt(3) * volts * (0.95 if kind in "ES" else 0.75))
    sc = flc * start_ratio
    max_rpm = 1000 if kind in "ES" else rpm
    return [str(rpm), str(p_out), str(p_in), num(round(flc, 2), 3), num(round(sc, 2), 3),
            num(round(flc * 1.1, 2), 3), num(round(sc * 1.1, 2), 3), str(min_air), str(max_air),
            str(diameter), str(max_rpm), str(control)]


def motor_key(code, poles, speed, volts, phase, frequency):
    return f"{code} {poles}{speed} {volts}-{phase}-{frequency}"[:20]


# --------------------------------------------------------------------------
# Connections by heat rejection at the rating (kW, R404A): hot gas inlet,
# liquid outlet; inch sizes of copper tube.

INCH_SIZES = ['3/8"', '1/2"', '5/8"', '3/4"', '7/8"', '1 1/8"', '1 3/8"', '1 5/8"', '2 1/8"',
              '2 5/8"', '3 1/8"', '3 5/8"', '4 1/8"']
METRIC_SIZES = ["mm 10", "mm 12", "mm 16", "mm 18", "mm 22", "mm 28", "mm 35", "mm 42", "mm 54",
                "mm 64", "mm 76,1", "mm 88,9", "mm 108"]


def hot_gas_connection(q):
    for limit, size in ((10, '7/8"'), (20, '1 1/8"'), (35, '1 3/8"'), (60, '1 5/8"'),
                        (100, '2 1/8"'), (160, '2 5/8"')):
        if q <= limit:
            return size
    return '3 1/8"'


def liquid_connection(q):
    for limit, size in ((10, '5/8"'), (20, '7/8"'), (40, '1 1/8"'), (70, '1 3/8"'),
                        (120, '1 5/8"')):
        if q <= limit:
            return size
    return '2 1/8"'


def metric(size):
    return METRIC_SIZES[INCH_SIZES.index(size)]


def energy_rating(cop):
    for limit, rating in ((100, "A"), (60, "B"), (35, "C"), (20, "D")):
        if cop >= limit:
            return rating
    return "E"


# A-weighted octave band spectrum of an axial fan (63 Hz to 8 kHz), dB
# relative to one another; scaled so that the bands add up to the total.
SPECTRUM = [-19, -12, -6, -3, -3, -6, -11, -18]


def octave_bands(total):
    level = 10 * math.log10(sum(10 ** (s / 10) for s in SPECTRUM))
    return [int(round(total - level + s)) for s in SPECTRUM]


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
        lw = 10 * math.log10(v_fan) + 20 * math.log10(p_fan) + 37 + 10 * math.log10(fans)
        if kind in "ES":
            lw -= 2
        self.sound_power = int(round(lw)) if sound_power else (255 if rng == "LCO" else 0)
        self.noise_hori = int(round(lw - DISTANCE_10M))
        self.noise_vert = self.noise_hori + 2       # air discharged towards the listener
        self.noise_mean = self.noise_hori - 1 if noise_mean else 0
        self.bands = octave_bands(lw - DISTANCE_10M)
        self.cop = self.duty / self.input_power if self.duty else 0
        self.energy = energy_rating(self.cop) if rated else ""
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
        if vbank:
            self.width_hori = self.width_vert = 2260
            self.height_hori, self.height_vert = 2550, 0
        else:
            self.width_hori = int(10 * round((self.tubes * g["pitch"] + 150) / 10))
            self.width_vert = 700 if diameter >= 800 else 600
            self.height_hori = 1150 if diameter >= 800 else 950
            self.height_vert = 0 if horizontal_only else self.width_hori + 250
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
        volts, phase, frequency = self.supply
        c = {
            "range": self.rng, "model": self.name, "poles": self.poles, "speed": self.speed,
            "volts": volts, "phase": phase, "frequency": frequency, "duty": num(self.duty, 4),
            "noisevert": self.noise_vert, "noisehori": self.noise_hori,
            "noisemean": self.noise_mean, "soundpower": self.sound_power,
            "airvolume": num(self.air_volume, 4), "fansperrow": self.per_row,
            "fanrows": self.fan_rows, "energyrating": self.energy,
            "inputpower": num(self.input_power, 4), "motor": self.motor_code,
            "subbuiltin": self.sub_builtin, "subopposite": self.sub_opposite,
            "lengthsame": self.length_same, "lengthopp": self.length_opp,
            "widthhori": self.width_hori, "widthvert": self.width_vert,
            "heighthori": self.height_hori, "heightvert": self.height_vert,
            "weightal": self.weight_al, "weightother": self.weight_other,
            "coilcode": f"{self.fin}  {self.tubes:02d}{self.rows:02d}{self.code}-{self.finned_length:05d}",
            "circuits": self.circuits, "sections": self.sections,
            "surface": num(self.surface, 4), "inconn": self.inconn, "outconn": self.outconn,
            "subinconn": self.subinconn, "suboutconn": self.suboutconn,
            "volume": num(self.volume, 4), "charge": num(self.charge, 3),
        }
        for i, p in enumerate(self.prices, 1):
            c[f"price{i}"] = num(p, 6)
        c["status"] = self.status
        for i, b in enumerate(self.bands, 1):
            c[f"dba{i}"] = b
        c["category"] = self.category
        c["fanset"] = self.maker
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


def write_models(name, models):
    lines = ["# " + name + " range: one line a model, columns as in cond.layout "
             "(written by cond_catalogue.py)", "\t".join(COLUMNS)]
    for model in models:
        c = model.columns()
        lines.append("\t".join(str(c[k]) for k in COLUMNS))
    with open(os.path.join(HERE, f"{name}.models.tsv"), "w", newline="") as f:
        f.write("\n".join(lines) + "\n")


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
    rows = [(key, motors[key]) for key in sorted(motors, key=text_order)]
    write_table(os.path.join(OUT, "MOTOR.DAT"), "Motor", [str(c) for c in range(1, 13)], rows)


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
    rows.sort(key=lambda r: text_order(r[0]))
    write_table(os.path.join(OUT, "CentDCA.dat"), "Model", columns, rows)


def write_tables():
    # Fin materials: aluminium the reference; copper conducts better; an
    # epoxy coat adds a small resistance; galvanised steel fins conduct a
    # quarter as well as aluminium.
    write_table(os.path.join(OUT, "FinMatl.dat"), "FinMatl", ["1"],
                [("AL", ["1"]), ("CU", ["1.04"]), ("EP", ["0.97"]), ("GA", ["0.82"])])
    # Connection sizes: the inch sizes of copper tube and the metric tube
    # that replaces each. Rows are keyed as the selector splits a size: an
    # inch size's blank becomes "-" ("1 3/8"" -> "1-3/8""); columns are
    # the unit systems, "I" inch and "M" metric. Metric texts begin with
    # "mm" so that a row can tell its unit system by the first character.
    rows = []
    for inch, mm in zip(INCH_SIZES, METRIC_SIZES):
        rows.append((inch.replace(" ", "-", 1), [inch, mm]))
        rows.append((mm, [inch, mm]))
    rows.sort(key=lambda r: text_order(r[0]))
    write_table(os.path.join(DATA, "IMPMETCONN.DAT"), "Size", ["I", "M"], rows)


def main():
    ranges = {"HCA": hca_models(), "VBK": vbk_models(), "DCA": dca_models(), "LCO": lco_models()}
    everything = []
    for name, models in ranges.items():
        write_models(name, models)
        everything += models
    write_motors(everything)
    write_centrifugal(ranges["DCA"])
    write_tables()


if __name__ == "__main__":
    main()
