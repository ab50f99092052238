#!/usr/bin/env python3
"""Writes the air coolers' sample catalogue figures (product folder "COOL").

    python3 data/catalogue/COOL/cool_catalogue.py

Run once after a change here; the build uses the files this writes. Written:

  data/catalogue/COOL/<RANGE>.models.tsv   one line a model, named columns in
                                           the record layout cool.layout; the
                                           build turns each into <RANGE>.mod
  data/Data/COOL/MOTOR.DAT                 fan motors by motor key
  data/Data/COOL/FinMatl.dat               fin material capacity factors
  data/Data/COOL/Corr<RANGE>.dat           temperature correction factors
  data/Data/COOL/DutyIND.dat               duty factors by refrigerant

The range files (<RANGE>.rng) are written by hand; they name the tables
and the price slots that the figures below fill. data/README.md says how the
figures are derived. Standard library only.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))   # catalogue_common.py, one folder up
sys.dont_write_bytecode = True              # no __pycache__ beside the sources
from catalogue_common import (DATA, air_side_coefficient, motor_key, num,  # noqa: E402
                              price_columns, read_fin_types, size_by_limit, spacing_mm,
                              text_order, write_fin_materials, write_model_table,
                              write_motor_table, write_table)

OUT = os.path.join(DATA, "COOL")

# --------------------------------------------------------------------------
# Rating conditions of duty slot 1 ("DT1"): air on 0 C, evaporating -8 C,
# air on minus evaporating temperature 8 K.
RATING_TD = 8.0
AIR_DENSITY = 1.293        # kg/m3, dry air at 0 C and 1013.25 mbar
AIR_CP = 1.006             # kJ/(kg K)
WET_FACTOR = 1.15          # latent heat removed with the moisture and frost
SURFACE_EFFICIENCY = 0.85  # fins and tubes together
H_INSIDE = 2500.0          # W/(m2 K), evaporating refrigerant on the inner surface
FROST_RESISTANCE = 0.002   # m2 K / W, a light frost layer
CO2_FACTOR = 1.05          # duty slot 3 (R744) over slot 1 for CO2-rated models

# Coil geometry from the shared fin type table (mm).
FIN_TYPES = read_fin_types()


# --------------------------------------------------------------------------
# Fans and motors. A fan's air volume through the coil follows its diameter
# (fan law at equal tip speed: V ~ D^2.5 across this family of sizes); speed
# variants scale it, and the pressure with its square.

FAN_PITCH = {300: 450, 350: 500, 400: 560, 450: 620, 500: 750, 560: 900, 630: 1000, 800: 1250}
SPEEDS = {
    # speed kind: air volume factor, rpm at factor 1, fan+motor efficiency,
    # motor efficiency (output over input), min/max air C, starting/full load
    "AC": (1.0, 1380, 0.30, 0.62, -40, 50, 1.8),
    "ACY": (0.8, 1380, 0.28, 0.60, -40, 50, 1.6),      # three-phase motor in star
    "AC6": (0.68, 1350, 0.27, 0.58, -45, 40, 1.7),     # six-pole, freezer duty
    "EC": (1.05, 1430, 0.42, 0.85, -25, 55, 1.0),
}


def fan_air_volume(diameter, kind):
    return 0.33 * (diameter / 300.0) ** 2.5 * SPEEDS[kind][0]


def fan_pressure(kind, axial):
    """Pa: coil, fan ring (and the axial units' throw nozzle)."""
    return (140.0 if axial else 110.0) * SPEEDS[kind][0] ** 2


def motor_figures(diameter, kind, axial, volts, phases):
    factor, rpm1, eff, motor_eff, min_air, max_air, start_ratio = SPEEDS[kind]
    v = fan_air_volume(diameter, kind)
    p_in = v * fan_pressure(kind, axial) / eff
    p_in = 5 * round(p_in / 5)
    rpm = 10 * round(rpm1 * (factor if kind != "EC" else 1.0) / 10)
    if kind == "AC6":
        rpm = 900
    p_out = 5 * round(p_in * motor_eff / 5)
    if phases == 1:
        flc = p_in / (volts * (0.95 if kind == "EC" else 0.90))
    else:
        flc = p_in / (math.sqrt(3) * volts * (0.95 if kind == "EC" else 0.78))
    return {"rpm": rpm, "out": p_out, "in": p_in, "flc": round(flc, 2),
            "sc": round(flc * start_ratio, 2), "min": min_air, "max": max_air}


# --------------------------------------------------------------------------
# Connections by capacity (kW at the rating): liquid line to the
# distributor, suction header; the standard (glycol) header by tubes high.

def liquid_connection(q):
    return size_by_limit(q, ((3, '3/8"'), (7, '1/2"'), (15, '5/8"'), (30, '7/8"')), '1 1/8"')


def suction_connection(q):
    return size_by_limit(q, ((3, '5/8"'), (6, '7/8"'), (12, '1 1/8"'), (20, '1 3/8"'),
                             (35, '1 5/8"'), (55, '2 1/8"')), '2 5/8"')


def standard_connection(tubes):
    return size_by_limit(tubes, ((16, '7/8"'), (24, '1 1/8"'), (36, '1 3/8"'), (48, '1 5/8"')),
                         '2 1/8"')


# --------------------------------------------------------------------------
# One model.

class Model:
    """A model from its design choices; every figure of its record follows."""

    def __init__(self, rng, name, per_row, diameter, fin, rows, code, velocity,
                 kind="AC", supply=(400, 3, 50), fan_rows=1, axial=False,
                 motor=None, status=0, co2=False, pressure=28, category="A3"):
        self.rng, self.name, self.per_row, self.fan_rows = rng, name, per_row, fan_rows
        self.diameter, self.fin, self.rows, self.code = diameter, fin, rows, code
        self.kind, self.supply, self.axial, self.status, self.co2 = kind, supply, axial, status, co2
        g = FIN_TYPES[fin]
        assert rows % g["row_multiple"] == 0, name
        fans = per_row * fan_rows
        self.fans = fans
        self.spacing = spacing_mm(code)
        self.air_volume = round(fans * fan_air_volume(diameter, kind), 3)
        # Coil: the finned length spans the fans of a row, the tubes high
        # give the face area at about the design face velocity.
        self.finned_length = per_row * FAN_PITCH[diameter]
        tubes = self.air_volume / (velocity * g["pitch"] * self.finned_length * 1e-6)
        self.tubes = int(round(tubes / fan_rows)) * fan_rows
        self.face_area = round(self.tubes * g["pitch"] * self.finned_length * 1e-6, 3)
        self.face_velocity = round(self.air_volume / self.face_area, 2)
        # Surfaces per tube and row (mm2): both faces of the fin plates
        # between the tube holes, and the bare tube between the fins
        # (fins 0.15 mm thick).
        fins = self.finned_length / self.spacing
        plate = g["pitch"] * g["row_pitch"] - math.pi * g["od"] ** 2 / 4
        outer = 2 * plate * fins + math.pi * g["od"] * self.finned_length * (1 - 0.15 / self.spacing)
        inner = math.pi * g["id"] * self.finned_length
        tube_rows = self.tubes * rows
        self.surface = round(tube_rows * outer * 1e-6, 1)
        ho = air_side_coefficient(fin, self.face_velocity, self.spacing, rows)
        self.u = 1 / (1 / (SURFACE_EFFICIENCY * ho) + (outer / inner) / H_INSIDE + FROST_RESISTANCE)
        ua = self.u * self.surface / 1000.0                      # kW/K
        c_air = AIR_DENSITY * self.air_volume * AIR_CP          # kW/K, sensible
        ntu = ua / c_air
        eff = 1 - math.exp(-ntu)
        self.duty1 = round(WET_FACTOR * c_air * RATING_TD * eff, 2)   # at DT1 8 K
        self.duty2 = round(WET_FACTOR * ua * RATING_TD, 2)            # at a mean TD of 8 K
        self.duty3 = round(self.duty1 * CO2_FACTOR, 2) if co2 else 0
        self.air_off = -eff * RATING_TD                                # C, at the rating
        # Fans, motor and noise.
        volts, phases, freq = supply
        self.motor_code = motor or (("EC" if kind == "EC" else ("AX" if axial else "AC")) + str(diameter))
        self.poles = 6 if kind == "AC6" else 4
        key_supply = supply if volts else RANGE_DEFAULT_SUPPLY[rng]
        self.speed = "" if key_supply[1] == 1 or kind == "EC" else ("Y" if kind == "ACY" else "D")
        self.motor_key = motor_key(self.motor_code, self.poles, self.speed, *key_supply)
        self.motor = motor_figures(diameter, kind, axial, key_supply[0], key_supply[1])
        fan_v = self.air_volume / fans
        lw = 10 * math.log10(fan_v) + 20 * math.log10(fan_pressure(kind, axial)) + 30
        if kind == "EC":
            lw -= 2
        self.noise = int(round(lw - 17.5 + 10 * math.log10(fans)))
        throw = 13 * math.sqrt(fan_v) * (1 + 0.1 * (per_row - 1)) * (2.0 if axial else 1.0)
        self.throw = round(throw * 2) / 2
        # Refrigerant side.
        self.circuits = max(1, int(round(tube_rows / {"A": 12, "B": 12, "C": 10, "E": 8}[fin])))
        self.sections = fan_rows
        self.std_circuits = self.tubes // fan_rows
        volume = tube_rows * math.pi * g["id"] ** 2 / 4 * (self.finned_length + 1.2 * g["pitch"]) * 1e-9
        self.volume = volume                                       # m3
        self.charge = round(volume * 1150 * 0.15, 2)               # kg of R404A, 15 % liquid
        # Casing and weights.
        coil_height = self.tubes * g["pitch"]
        self.length = int(10 * round((self.finned_length + 300) / 10))
        self.width = int(10 * round((rows * g["row_pitch"] + (0.9 if axial else 0.5) * diameter) / 10))
        self.height = int(10 * round((coil_height + 150) / 10))
        tube_m = tube_rows * (self.finned_length + 1.5 * g["pitch"]) / 1000
        cu_per_m = math.pi * (g["tube_od"] - g["wall"]) * g["wall"] * 0.00896
        fin_sheet = plate * fins * tube_rows * 1e-6 * 0.15e-3      # m3 of fin metal
        casing = 8.0 * (self.length * self.height + self.length * self.width
                        + self.width * self.height) * 1e-6
        fan_kg = fans * diameter * (0.035 if axial else 0.02)
        base = tube_m * cu_per_m + casing + fan_kg
        self.weight_al = int(round(base + fin_sheet * 2700))
        if rng == "IND":   # the other coil is galvanised steel: steel tubes, 0.25 mm steel fins
            steel_tubes = tube_m * math.pi * (g["tube_od"] - 1.0) * 1.0 * 0.00785
            self.weight_other = int(round(steel_tubes + casing + fan_kg + fin_sheet / 0.15 * 0.25 * 7850))
        else:              # the other fins are copper
            self.weight_other = int(round(base + fin_sheet * 8960))
        # Defrost heaters (kW): rods of 0.4 kW per metre, one per 16 tube
        # rows; a tray heater of 0.3 kW per metre of casing; the heavy
        # (low temperature) option 40 % and 50 % more; ring heaters on
        # axial fans 0.1 kW per 500 mm of diameter.
        rods = math.ceil(tube_rows / 16)
        self.def_coil1 = round(rods * 0.4 * self.finned_length / 1000, 2)
        self.def_tray1 = round(0.3 * self.length / 1000 * fan_rows, 2)
        self.def_coil2 = round(self.def_coil1 * 1.4, 2)
        self.def_tray2 = round(self.def_tray1 * 1.5, 2)
        self.def_fans = round(fans * 0.1 * diameter / 500, 2) if axial else 0
        self.pressure = 120 if co2 else pressure
        self.category = "II" if co2 else category
        # Prices: the unit, then its options (slots by the range files).
        unit = 380 + 240 * fans * (diameter / 300) ** 1.5 + 14 * self.surface
        if kind == "EC":
            unit += 160 * fans
        if co2:
            unit *= 1.35
        coil = 14 * self.surface + 0.4 * tube_rows
        self.prices = [
            unit,                                       # 1 no defrost
            unit + 180 + 95 * self.def_coil1 + 60 * self.def_tray1,  # 2 electric defrost
            unit + 220 + 95 * self.def_coil2 + 60 * self.def_tray2,  # 3 heavy electric defrost
            unit + 310 + 18 * self.circuits,            # 4 hot gas defrost
            unit + 70 + 60 * self.def_tray1,            # 5 tray heater only
            0,                                          # 6 no surcharge
            0.45 * coil,                                # 7 copper fins
            0.12 * coil,                                # 8 epoxy-coated fins
            0.9 * coil + 60,                            # 9 galvanised steel coil
            0.7 * coil,                                 # 10 stainless tubes
            0.05 * unit,                                # 11 vertical air flow
            0, 0, 0,
        ]
        self.prices = [round(p / 5) * 5 if p else 0 for p in self.prices]

    def columns(self):
        volts, phases, freq = self.supply
        c = {
            "range": self.rng, "model": self.name, "poles": self.poles, "speed": self.speed,
            "volts": volts, "phases": phases, "frequency": freq,
            "duty1": num(self.duty1), "duty2": num(self.duty2) if self.rng == "CUB" else 0,
            "duty3": num(self.duty3), "duty4": 0, "duty5": 0, "duty6": 0,
            "noise": self.noise, "airvolume": num(self.air_volume, 4), "airthrow": num(self.throw),
            "fantype": "A" if self.axial else "P", "fansperrow": self.per_row,
            "fanrows": self.fan_rows, "fandia": self.diameter, "motor": self.motor_code,
            "length": self.length, "width": self.width, "height": self.height,
            "weightal": self.weight_al, "weightother": self.weight_other,
            "finmatl": "AL", "tubematl": "CU",
            "coilcode": f"{self.fin}  {self.tubes:02d}{self.rows:02d}{self.code}-{self.finned_length:05d}",
            "circuits": self.circuits, "sections": self.sections,
            "facearea": num(self.face_area, 4), "facevel": num(self.face_velocity, 3),
            "surface": num(self.surface, 4),
            "inconn": liquid_connection(self.duty1), "outconn": suction_connection(self.duty1),
            "charge": num(self.charge, 3),
            "defcoil1": num(self.def_coil1), "deftray1": num(self.def_tray1),
            "defcoil2": num(self.def_coil2), "deftray2": num(self.def_tray2),
            "deffans": num(self.def_fans),
            "stdcircuits": self.std_circuits, "stdconn": standard_connection(self.tubes),
            "pressure": self.pressure, "category": self.category,
        }
        c.update(price_columns(self.prices))
        c["status"] = self.status
        return c


COLUMNS = (["range", "model", "poles", "speed", "volts", "phases", "frequency"]
           + [f"duty{i}" for i in range(1, 7)]
           + ["noise", "airvolume", "airthrow", "fantype", "fansperrow", "fanrows", "fandia",
              "motor", "length", "width", "height", "weightal", "weightother", "finmatl",
              "tubematl", "coilcode", "circuits", "sections", "facearea", "facevel", "surface",
              "inconn", "outconn", "charge", "defcoil1", "deftray1", "defcoil2", "deftray2",
              "deffans", "stdcircuits", "stdconn", "pressure", "category"]
           + [f"price{i}" for i in range(1, 15)] + ["status"])

# The supply a model with volts 0 takes ([Range] "Default Voltage" ...).
RANGE_DEFAULT_SUPPLY = {"CUB": (230, 1, 50), "IND": (400, 3, 50), "AXL": (400, 3, 50),
                        "LEG": (400, 3, 50)}

ONE_PHASE = (230, 1, 50)
THREE_PHASE = (400, 3, 50)
NOT_FIXED = (0, 0, 0)


def cub_models():
    """Compact unit coolers: propeller fans 300 to 450 mm, 3/8 in tubes."""
    m = lambda name, n, d, rows, code, v, **kw: Model("CUB", name, n, d, "A", rows, code, v, **kw)
    return [
        m("CUB-130-A4", 1, 300, 3, "M4", 2.3, supply=NOT_FIXED),
        m("CUB-130-A6", 1, 300, 3, "M6", 2.3, supply=ONE_PHASE),
        m("CUB-230-A4", 2, 300, 3, "M4", 2.3, supply=ONE_PHASE),
        m("CUB-230-A6", 2, 300, 3, "M6", 2.3, supply=ONE_PHASE, status=-1),
        m("CUB-135-A3", 1, 350, 4, "M3", 2.4, supply=ONE_PHASE),
        m("CUB-135-A4", 1, 350, 4, "M4", 2.4, supply=ONE_PHASE),
        m("CUB-235-A3", 2, 350, 4, "M3", 2.4, supply=ONE_PHASE),
        m("CUB-235-A4", 2, 350, 4, "M4", 2.4, supply=ONE_PHASE),
        m("CUB-235-A6", 2, 350, 4, "M6", 2.4, supply=ONE_PHASE),
        m("CUB-335-A4", 3, 350, 4, "M4", 2.9, supply=ONE_PHASE),
        m("CUB-240-A4", 2, 400, 4, "M4", 2.5, supply=ONE_PHASE),
        m("CUB-340-A4", 3, 400, 4, "M4", 2.5, supply=ONE_PHASE),
        m("CUB-340-A6", 3, 400, 4, "M6", 2.5, supply=ONE_PHASE),
        m("CUB-145-A4", 1, 450, 4, "M4", 2.5),
        m("CUB-245-A2", 2, 450, 4, "12", 2.5),
        m("CUB-245-A4", 2, 450, 4, "M4", 2.5),
        m("CUB-245-A6", 2, 450, 4, "M6", 2.5),
        m("CUB-345-A4", 3, 450, 4, "M4", 2.5),
        m("CUB-345-A6", 3, 450, 4, "M6", 2.5),
        m("CUB-445-A4", 4, 450, 4, "M4", 2.85),
        m("CUB-245-A4E", 2, 450, 4, "M4", 2.5, kind="EC", supply=(230, 1, 99)),
        m("CUB-345-A4E", 3, 450, 4, "M4", 2.5, kind="EC", supply=(230, 1, 99)),
        m("CUB-245-A4X", 2, 450, 4, "M4", 2.5, co2=True),
        m("CUB-345-A4X", 3, 450, 4, "M4", 2.5, co2=True),
    ]


def ind_models():
    """Industrial air coolers: propeller fans 500 to 630 mm, 5/8 in tubes."""
    def m(name, n, d, rows, code, v, **kw):
        return Model("IND", name, n, d, "E", rows, code, v, pressure=25, category="I", **kw)
    return [
        m("IND-21-50-E4M4", 2, 500, 4, "M4", 2.4),
        m("IND-21-50-E4M7", 2, 500, 4, "M7", 2.4),
        m("IND-31-50-E4M4", 3, 500, 4, "M4", 2.8),
        m("IND-31-50-E4M7", 3, 500, 4, "M7", 2.4),
        m("IND-21-56-E4M4", 2, 560, 4, "M4", 2.4),
        m("IND-21-56-E6M7", 2, 560, 6, "M7", 2.4),
        m("IND-31-56-E4M4", 3, 560, 4, "M4", 2.4),
        m("IND-31-56-E6M7", 3, 560, 6, "M7", 2.4),
        m("IND-31-56-E6N0", 3, 560, 6, "N0", 2.4),
        m("IND-41-56-E6M7", 4, 560, 6, "M7", 2.4, status=-1),
        m("IND-21-63-E6M7", 2, 630, 6, "M7", 2.5),
        m("IND-31-63-E6M7", 3, 630, 6, "M7", 2.5),
        m("IND-31-63-E6M7L", 3, 630, 6, "M7", 2.5, kind="ACY"),
        m("IND-31-63-E6M7-60", 3, 630, 6, "M7", 2.5, supply=(460, 3, 60)),
        m("IND-31-63-E8N0", 3, 630, 8, "N0", 2.5),
        m("IND-41-63-E6M7", 4, 630, 6, "M7", 2.5),
        m("IND-41-63-E8N0", 4, 630, 8, "N0", 2.5),
        m("IND-22-63-E6M7", 2, 630, 6, "M7", 2.5, fan_rows=2),
        m("IND-32-63-E6M7", 3, 630, 6, "M7", 2.5, fan_rows=2),
        m("IND-32-63-E8N0", 3, 630, 8, "N0", 2.5, fan_rows=2),
    ]


def axl_models():
    """Long-throw axial units: axial fans 500 and 630 mm, 1/2 in tubes."""
    def m(name, n, d, rows, code, v, **kw):
        kw.setdefault("supply", NOT_FIXED)
        return Model("AXL", name, n, d, "C", rows, code, v, axial=True, pressure=32,
                     category="I", **kw)
    return [
        m("AXL-150-C4M5A", 1, 500, 4, "M5", 3.0),
        m("AXL-150-C6M7A", 1, 500, 6, "M7", 2.5),
        m("AXL-250-C4M5A", 2, 500, 4, "M5", 2.9),
        m("AXL-250-C6M7A", 2, 500, 6, "M7", 2.5),
        m("AXL-163-C4M5A", 1, 630, 4, "M5", 2.5),
        m("AXL-163-C6M7A", 1, 630, 6, "M7", 2.5),
        m("AXL-263-C4M5A", 2, 630, 4, "M5", 2.5),
        m("AXL-263-C6M7A", 2, 630, 6, "M7", 2.5),
        m("AXL-363-C6M7A", 3, 630, 6, "M7", 2.5),
        m("AXL-263-C6M7@@A", 2, 630, 6, "M7", 2.5, kind="ACY"),
        m("AXL-263-C6M7EA", 2, 630, 6, "M7", 2.5, kind="EC", supply=(400, 3, 99)),
        m("AXL-180-C6M7A", 1, 800, 6, "M7", 2.5),
    ]


def leg_models():
    """The discontinued range: 350 and 450 mm propeller fans, grooved 3/8 in
    tubes, fin spacings coded in fins per inch, a catalogue in F units."""
    def m(name, n, d, code, supply, **kw):
        return Model("LEG", name, n, d, "B", 3, code, 2.3, supply=supply, pressure=0,
                     category="", **kw)
    return [
        m("LEG-135-B6-1PH", 1, 350, "06", ONE_PHASE),
        m("LEG-235-B6-1PH", 2, 350, "06", ONE_PHASE),
        m("LEG-335-B6-1PH", 3, 350, "06", ONE_PHASE),
        m("LEG-135-B4-1PH", 1, 350, "04", ONE_PHASE),
        m("LEG-235-B4-1PH", 2, 350, "04", ONE_PHASE),
        m("LEG-145-B6", 1, 450, "06", THREE_PHASE),
        m("LEG-245-B6", 2, 450, "06", THREE_PHASE),
        m("LEG-345-B6", 3, 450, "06", THREE_PHASE),
        m("LEG-245-B4", 2, 450, "04", THREE_PHASE),
        m("LEG-345-B4", 3, 450, "04", THREE_PHASE, status=-1),
    ]


# Motor codes that no line of MOTOR.DAT lists: the 800 mm axial motor and
# the 60 Hz supply are not in the motor table yet.
MISSING_MOTORS = {"AX800 4D 400-3-50", "AC630 4D 460-3-60"}


def write_motors(models):
    motors = {}
    for model in models:
        if model.motor_key not in MISSING_MOTORS:
            motors[model.motor_key] = model.motor
    rows = {key: [str(f["rpm"]), str(f["out"]), str(f["in"]), num(f["flc"], 3),
                  num(f["sc"], 3), str(f["min"]), str(f["max"])] for key, f in motors.items()}
    write_motor_table(os.path.join(OUT, "MOTOR.DAT"), rows, 7)


# --------------------------------------------------------------------------
# Tables of the range files.

def write_correction(name, evaps, tds, factor):
    rows = [(num(td), [num(factor(e, td), 5) for e in evaps]) for td in tds]
    write_table(os.path.join(OUT, name), "TD/Evap", [num(e) for e in evaps], rows)


def write_tables():
    evaps_c = list(range(-40, 11, 5))
    tds_k = list(range(2, 21))
    # DX coils lose a little more than in proportion at small TD (the
    # superheated end of the circuits); capacity per K rises with the
    # evaporating temperature (more moisture removed, less frost).
    write_correction("CorrCUB.dat", evaps_c, tds_k,
                     lambda e, td: (td - 0.5) / 7.5 * (1 + 0.006 * (e + 8)))
    write_correction("CorrIND.dat", evaps_c, tds_k,
                     lambda e, td: td / 8.0 * (1 + 0.005 * (e + 8)))
    write_correction("CorrAXL.dat", evaps_c, tds_k,
                     lambda e, td: (td - 0.3) / 7.7 * (1 + 0.006 * (e + 8)))
    # The discontinued range's catalogue: evaporating temperatures in F,
    # TDs in F differences.
    write_correction("CorrLEG.dat", list(range(-40, 51, 10)), list(range(4, 37, 2)),
                     lambda ef, tdf: (tdf / 1.8 - 0.5) / 7.5 * (1 + 0.007 * ((ef - 32) / 1.8 + 8)))
    # Duty factors by refrigerant and evaporating temperature (C); empty
    # where the refrigerant is not rated.
    duty = [
        ("NH3", [0.96, 0.97, 0.98, 0.99, 1.0, 1.0]),
        ("R134a", [None, 0.84, 0.88, 0.92, 0.95, 0.97]),
        ("R22", [0.97, 0.98, 0.99, 1.0, 1.0, 1.0]),
        ("R404A", [1.0] * 6),
        ("R407C", [None, 0.9, 0.93, 0.95, 0.97, 0.98]),
        ("R448A", [0.93, 0.95, 0.96, 0.97, 0.98, 0.98]),
        ("R449A", [0.93, 0.95, 0.96, 0.97, 0.98, 0.98]),
        ("R507A", [1.01] * 6),
    ]
    assert [d[0] for d in duty] == sorted((d[0] for d in duty), key=text_order)
    write_table(os.path.join(OUT, "DutyIND.dat"), "Refrigerant/Evap",
                ["-40", "-30", "-20", "-10", "0", "10"],
                [(r, ["" if v is None else num(v) for v in vals]) for r, vals in duty])
    # Fin materials: aluminium, copper, epoxy-coated and galvanised steel.
    write_fin_materials(os.path.join(OUT, "FinMatl.dat"))


def main():
    ranges = {"CUB": cub_models(), "IND": ind_models(), "AXL": axl_models(), "LEG": leg_models()}
    everything = []
    for name, models in ranges.items():
        write_model_table(HERE, name, "cool", COLUMNS, models)
        everything += models
    write_motors(everything)
    write_tables()


if __name__ == "__main__":
    main()
