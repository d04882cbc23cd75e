#!/usr/bin/env python3
"""Writes the committed hostile-file corpus (tests/hostile/files). Big, nested and special files
(FIFOs, links, folders) are made by the test itself at run time. Run from anywhere; idempotent."""
import copy, json, os, pathlib

out = pathlib.Path(__file__).resolve().parent / "files"
out.mkdir(exist_ok=True)
for f in out.iterdir():
    f.unlink()

save = json.loads(open(pathlib.Path(__file__).resolve().parents[1] / "game/state/golden/start_save.txt").read())
text = json.dumps(save, separators=(",", ":"))

def put(name, data):
    (out / name).write_bytes(data if isinstance(data, bytes) else data.encode())

put("empty.json", "")
put("whitespace.json", " \n\t\r ")
put("bom-save.json", b"\xef\xbb\xbf" + text.encode())
put("bom-only.json", b"\xef\xbb\xbf")
for cut in (1, 2, 10, len(text) // 3, len(text) // 2, len(text) - 1):
    put(f"truncated-{cut}.json", text[:cut])
put("not-json.json", "money = 30000\nbus = mini\n")
put("binary.json", bytes(range(256)))
put("nul-bytes.json", b"{\"money\": 1\x00\x00}")
for name, value in [("null", "null"), ("array", "[1,2,3]"), ("string", "\"money\""), ("number", "30000"),
                    ("true", "true"), ("empty-object", "{}"), ("empty-array", "[]")]:
    put(f"top-{name}.json", value)
put("nested-64.json", "{\"a\":" * 63 + "1" + "}" * 63)
put("nested-65-arrays.json", "[" * 65 + "]" * 65)
put("nested-3000-in-money.json", "{\"money\":" + "[" * 3000 + "]" * 3000 + "}")
put("unclosed-brackets.json", "[" * 5000)
put("closing-only.json", "]}" * 100)
put("invalid-utf8-string.json", b"{\"money\":1,\"x\":\"\xc3\x28\"}")
put("invalid-utf8-key.json", b"{\"\xff\xfe\":1}")
put("overlong-utf8.json", b"{\"x\":\"\xc0\xaf\"}")
put("lone-surrogate.json", "{\"x\":\"\\ud800\"}")
put("utf16le.json", text.encode("utf-16-le"))
for name, number in [("nan", "NaN"), ("infinity", "Infinity"), ("1e400", "1e400"), ("-1e400", "-1e400"),
                     ("1e-400", "1e-400"), ("bigint", "123456789012345678901234567890"), ("neg-zero", "-0.0"),
                     ("hex", "0x10"), ("leading-zero", "0123")]:
    put(f"money-{name}.json", text.replace("\"money\":30000", "\"money\":" + number, 1))
put("duplicate-keys.json", text[:-1] + ",\"money\":-5,\"bus\":7}")
put("duplicate-keys-nested.json", text.replace("\"tank\":240.0", "\"tank\":240.0,\"tank\":-1e30"))
put("trailing-garbage.json", text + "}}garbage")
put("two-documents.json", text + "\n" + text)
put("comment.json", "// save\n" + text)
put("long-key.json", "{\"" + "k" * 40000 + "\":1}")
put("long-string.json", text.replace("Vexaloria Motor Works", "V" * 40000))
put("many-keys.json", "{" + ",".join(f"\"k{i}\":{i}" for i in range(3000)) + "}")

# Every save field, and every bus field, given each wrong kind of value.
wrong = {"string": "x", "object": {"a": 1}, "list": [1], "null": None, "bool": True, "huge": -1e30}
def kind_of(v):
    return {str: "string", dict: "object", list: "list", bool: "bool"}.get(type(v), "number")
for field in save:
    for label, value in wrong.items():
        if kind_of(save[field]) == kind_of(value) and label != "huge":
            continue
        if label not in ("string", "object", "null", "huge"):
            continue
        doc = copy.deepcopy(save)
        doc[field] = value
        put(f"save-{field}-{label}.json", json.dumps(doc))
for field in save["bus"]:
    for label in ("string", "object", "huge"):
        doc = copy.deepcopy(save)
        doc["bus"][field] = wrong[label]
        put(f"save-bus-{field}-{label}.json", json.dumps(doc))

# Settings files: types the game does not store, and extreme values.
for name, doc in [("lang-text", {"Lang": "de"}), ("lang-list", {"Lang": [1]}), ("volume-text", {"VolumeSFX": "loud"}),
                  ("volume-huge", {"VolumeSFX": 1e38, "VolumeMusic": -1e38}),
                  ("steering-number", {"steering": 3}), ("mixed", {"Lang": 1, "x": {"y": [None, True]}})]:
    put(f"prefs-{name}.json", json.dumps(doc))

# Catalogue-shaped documents with their lists of the wrong type or wrong entries.
for key in ("busTypes", "passengerTypes", "texts", "sounds", "planetTypes", "planets", "streets", "tutorials"):
    put(f"catalogue-{key}-object.json", json.dumps({key: {"0": {}}}))
    put(f"catalogue-{key}-entries-wrong.json", json.dumps({key: [1, "x", None, [], {}]}))
print(len(list(out.iterdir())), "files in", out)
