"""Helpers shared by the sample catalogue generators.

Imported by coil_tables.py (beside this file) and by the product scripts
COOL/cool_catalogue.py, COND/cond_catalogue.py and DRYC/dryc_catalogue.py,
which put this folder on sys.path first. Nothing here is run by itself.
Standard library only.

  writing     num, write_lines, write_table, write_sorted_table,
              write_motor_table, write_fin_materials, write_model_table,
              text_order
  physics     f_to_c, c_to_f, vapour_pressure
  coils       read_fin_types, spacing_mm, air_side_btu, air_side_coefficient
  fans        motor_key, motor_columns, fan_sound_power, noise_at_10m,
              octave_bands
  units       size_by_limit, energy_rating, casing_sizes
  records     price_columns, unit_columns
"""

import math
import os

# The folder "Data" of the sample catalogue (data/Data).
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Data")


# --------------------------------------------------------------------------
# Writing

def num(value, sig=5):
    """A number with `sig` significant digits in plain decimal notation (no
    exponent, no trailing zeros), as the table reader expects."""
    if value == 0:
        return "0"
    decimals = max(0, sig - 1 - int(math.floor(math.log10(abs(value)))))
    text = f"{value:.{decimals}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def write_lines(path, lines):
    """Writes `lines` to `path`, each ended by CR LF as the table reader
    expects (no newline translation)."""
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def write_table(path, corner, column_keys, rows):
    """A tab-separated table: the first line `corner` and the column keys,
    then one line per (row key, cell texts) of `rows`, in their order."""
    lines = ["\t".join([corner] + list(column_keys))]
    lines += ["\t".join([key] + list(cells)) for key, cells in rows]
    write_lines(path, lines)


def text_order(key):
    """The lookup's text key order: bytes compared after ASCII lower-casing."""
    return key.lower().encode("cp1252")


def write_sorted_table(path, corner, column_keys, rows):
    """write_table with the rows in the lookup's text key order, as a table
    with text row keys must be."""
    write_table(path, corner, column_keys, sorted(rows, key=lambda r: text_order(r[0])))


def write_motor_table(path, motors, column_count):
    """MOTOR.DAT: one line per motor key of `motors` (key -> cell texts) in
    the lookup's key order, columns "1" to `column_count`."""
    write_sorted_table(path, "Motor", [str(c) for c in range(1, column_count + 1)],
                       motors.items())


# Fin material capacity factors. Aluminium is the reference; copper
# conducts better; an epoxy coat adds a small resistance; galvanised steel
# fins are thicker but conduct a quarter as well as aluminium.
FIN_MATERIALS = {"AL": "1", "CU": "1.04", "EP": "0.97", "GA": "0.82"}


def write_fin_materials(path, materials=("AL", "CU", "EP", "GA")):
    """FinMatl.dat: the capacity factor of each named fin material, in the
    order given (the lookup's key order)."""
    write_table(path, "FinMatl", ["1"], [(m, [FIN_MATERIALS[m]]) for m in materials])


def write_model_table(folder, range_name, product, columns, models):
    """<folder>/<range_name>.models.tsv, the readable source of a model file:
    a comment line, the column names of the record layout <product>.layout,
    then one line a model with the values of model.columns() in that order.
    LF line ends; tools/catalogue turns it into <range_name>.mod."""
    lines = [f"# {range_name} range: one line a model, columns as in {product}.layout "
             f"(written by {product}_catalogue.py)", "\t".join(columns)]
    for model in models:
        c = model.columns()
        lines.append("\t".join(str(c[k]) for k in columns))
    with open(os.path.join(folder, f"{range_name}.models.tsv"), "w", newline="") as f:
        f.write("\n".join(lines) + "\n")


# --------------------------------------------------------------------------
# Physics

def f_to_c(f):
    """Degrees F to degrees C."""
    return (f - 32.0) / 1.8


def c_to_f(c):
    """Degrees C to degrees F."""
    return c * 1.8 + 32.0


def vapour_pressure(t_k):
    """Saturation pressure over water (or ice below 273.16 K), mbar, and the
    psychrometer constant that goes with it: the formulas of the air
    density calculator."""
    if t_k < 273.16:
        return 10 ** (10.5380997 - 2663.91 / t_k), 5.94e-4
    return (10 ** (31.59051 - 8.2 * math.log10(t_k) + 0.0024804 * t_k - 3142.31 / t_k),
            6.66e-4)


# --------------------------------------------------------------------------
# Coils

def read_fin_types():
    """The fin types of Data/FinType.dat in mm (the table is in inches):
    letter -> pitch, row_pitch, row_multiple, od (expanded outside
    diameter), id (inside diameter), wall, tube_od."""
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


def spacing_mm(code):
    """Fin spacing (mm) of a coil code's two spacing characters: "M<d>" d mm,
    "N<d>" 10 + d mm, else fins per inch."""
    if code[0] == "M":
        return float(code[1])
    if code[0] == "N":
        return 10.0 + float(code[1])
    return 25.4 / int(code)


# Air-side coefficient at 500 ft/min, 2.5 mm fin spacing and 4 rows,
# Btu/(h ft2 F), by the fin types of FinType.dat.
HO_BASE = {
    "A": 10.5, "B": 10.5,  # 3/8 in tubes on a 1.000 x 0.866 in pitch
    "C": 9.0, "D": 9.0,    # 1/2 in tubes on a 1.250 x 1.083 in pitch
    "E": 8.0, "F": 8.0,    # 5/8 in tubes on a 1.500 x 1.299 in pitch
}
BTU_COEFFICIENT = 5.678263  # W/(m2 K) per Btu/(h ft2 F)


def air_side_btu(base, velocity, spacing, rows):
    """Air-side coefficient, Btu/(h ft2 F), of the <letter>.ho tables:
    base (V / 500)^0.55 (2.5 / s)^0.2 times the row factor, V the face
    velocity in ft/min, s the fin spacing in mm; row factor
    1 + 0.1 (4 - rows) / 3 up to 4 rows, 1 - 0.01 (rows - 4) beyond."""
    if rows <= 4:
        row_factor = 1 + 0.1 * (4 - rows) / 3
    else:
        row_factor = 1 - 0.01 * (rows - 4)
    return base * (velocity / 500.0) ** 0.55 * (2.5 / spacing) ** 0.2 * row_factor


def air_side_coefficient(fin, velocity, spacing, rows):
    """W/(m2 K): the coefficient of fin type `fin`'s <letter>.ho table at a
    face velocity in m/s."""
    return air_side_btu(HO_BASE[fin], velocity * 196.85, spacing, rows) * BTU_COEFFICIENT


# --------------------------------------------------------------------------
# Fans and motors

def motor_key(code, poles, speed, volts, phase, frequency):
    """A MOTOR.DAT key, "<code> <poles><speed> <volts>-<phase>-<frequency>",
    cut to the record's 20 characters."""
    return f"{code} {poles}{speed} {volts}-{phase}-{frequency}"[:20]


def motor_columns(diameter, kind_figures, ec, v, p, rpm, volts, phase):
    """The twelve MOTOR.DAT columns of a condenser or dry cooler fan moving
    v m3/s against p Pa at rpm: speed, output and input (W, to 5 W),
    full-load and starting current, their maxima (1.1 times), air
    limits (C), diameter, maximum rpm (1000 for EC fans), control voltage.
    kind_figures: rpm at 50 Hz, total efficiency, motor efficiency,
    starting over full-load current, air limits, control voltage."""
    rpm50, eff, motor_eff, start_ratio, min_air, max_air, control = kind_figures
    p_in = 5 * round(v * p / eff / 5)
    p_out = 5 * round(p_in * motor_eff / 5)
    if phase == 1:
        flc = p_in / (volts * 0.90)
    else:
        flc = p_in / (math.sqrt(3) * volts * (0.95 if ec else 0.75))
    sc = flc * start_ratio
    max_rpm = 1000 if ec else rpm
    return [str(rpm), str(p_out), str(p_in), num(round(flc, 2), 3), num(round(sc, 2), 3),
            num(round(flc * 1.1, 2), 3), num(round(sc * 1.1, 2), 3), str(min_air), str(max_air),
            str(diameter), str(max_rpm), str(control)]


DISTANCE_10M = 10 * math.log10(2 * math.pi * 10 ** 2)   # 28.0 dB: hemisphere of 10 m

# A-weighted octave band spectrum of an axial fan (63 Hz to 8 kHz), dB
# relative to one another; scaled so that the bands add up to the total.
SPECTRUM = [-19, -12, -6, -3, -3, -6, -11, -18]


def fan_sound_power(v_fan, p_fan, fans, ec):
    """Sound power, dB(A), of `fans` axial fans each moving v_fan m3/s
    against p_fan Pa: 10 log V + 20 log p + 37 + 10 log fans, EC fans 2 dB
    less."""
    lw = 10 * math.log10(v_fan) + 20 * math.log10(p_fan) + 37 + 10 * math.log10(fans)
    if ec:
        lw -= 2
    return lw


def octave_bands(total):
    """The eight octave band levels (whole dB) that add up to `total`."""
    level = 10 * math.log10(sum(10 ** (s / 10) for s in SPECTRUM))
    return [int(round(total - level + s)) for s in SPECTRUM]


def noise_at_10m(lw, with_mean):
    """(horizontal, vertical, mean, octave bands) at 10 m of a unit of sound
    power lw: the vertical unit 2 dB louder (air discharged towards the
    listener), the mean 1 dB below the horizontal (0 without one)."""
    hori = int(round(lw - DISTANCE_10M))
    return hori, hori + 2, hori - 1 if with_mean else 0, octave_bands(lw - DISTANCE_10M)


# --------------------------------------------------------------------------
# Units: connection sizes, energy ratings, casings

def size_by_limit(value, steps, largest):
    """The size of the first (limit, size) of `steps` (limits ascending)
    whose limit `value` does not exceed, else `largest`."""
    for limit, size in steps:
        if value <= limit:
            return size
    return largest


def energy_rating(ratio, limits):
    """The letter of the first (limit, letter) of `limits` (limits
    descending) whose limit `ratio` reaches, else "E"."""
    for limit, rating in limits:
        if ratio >= limit:
            return rating
    return "E"


def casing_sizes(vbank, coil_width, diameter, horizontal_only):
    """(width horizontal, width vertical, height horizontal, height
    vertical), mm, of a condenser or dry cooler casing around a coil
    `coil_width` mm wide under fans of `diameter` mm; a V-bank unit
    2260 x 2550 mm, horizontal only; height vertical 0 for a unit that
    cannot be mounted vertically."""
    if vbank:
        return 2260, 2260, 2550, 0
    width_hori = int(10 * round((coil_width + 150) / 10))
    width_vert = 700 if diameter >= 800 else 600
    height_hori = 1150 if diameter >= 800 else 950
    height_vert = 0 if horizontal_only else width_hori + 250
    return width_hori, width_vert, height_hori, height_vert


# --------------------------------------------------------------------------
# Records

def price_columns(prices):
    """The record's price slots: price1, price2, ... with six significant
    digits."""
    return {f"price{i}": num(p, 6) for i, p in enumerate(prices, 1)}


def unit_columns(model):
    """The columns that mean the same in the condenser and the dry cooler
    record, from the model's attributes of those names; each script adds
    the columns of its own record."""
    volts, phase, frequency = model.supply
    c = {
        "range": model.rng, "model": model.name, "poles": model.poles, "speed": model.speed,
        "volts": volts, "phase": phase, "frequency": frequency,
        "noisevert": model.noise_vert, "noisehori": model.noise_hori,
        "noisemean": model.noise_mean, "soundpower": model.sound_power,
        "airvolume": num(model.air_volume, 4), "fansperrow": model.per_row,
        "fanrows": model.fan_rows, "energyrating": model.energy,
        "inputpower": num(model.input_power, 4), "motor": model.motor_code,
        "lengthsame": model.length_same, "lengthopp": model.length_opp,
        "widthhori": model.width_hori, "widthvert": model.width_vert,
        "heighthori": model.height_hori, "heightvert": model.height_vert,
        "weightal": model.weight_al, "weightother": model.weight_other,
        "sections": model.sections, "surface": num(model.surface, 4),
    }
    c.update(price_columns(model.prices))
    c["status"] = model.status
    for i, b in enumerate(model.bands, 1):
        c[f"dba{i}"] = b
    c["category"] = model.category
    c["fanset"] = model.maker
    return c
