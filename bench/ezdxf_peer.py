#!/usr/bin/env python3
"""ezdxf's side of the DXF figures: reads the bench drawing with ezdxf.readfile and writes the
same elements with ezdxf's r12writer. Prints one JSON object.

usage: ezdxf_peer.py DATA_DIR
"""
import json
import os
import struct
import sys
import time

import ezdxf
from ezdxf.addons import r12writer


def timed(work):
    cpu, wall = time.process_time(), time.perf_counter()
    result = work()
    return result, time.process_time() - cpu, time.perf_counter() - wall


def main():
    data = sys.argv[1]
    source = os.path.join(data, "drawing.dxf")
    target = os.path.join(data, "ezdxf_write.dxf")
    with open(os.path.join(data, "drawing.bin"), "rb") as f:
        records = list(struct.iter_unpack("<iii6d", f.read()))

    def read():
        doc = ezdxf.readfile(source)
        return len(doc.modelspace())

    def write():
        with r12writer(target) as dxf:
            for kind, colour, layer, c1, c2, c3, c4, c5, c6 in records:
                name = str(layer)
                if kind == 2:
                    dxf.add_line((c1, c2, c3), (c4, c5, c6), layer=name, color=colour)
                elif kind == 3:
                    dxf.add_arc((c1, c2, c3), radius=c4, start=c5, end=c6, layer=name,
                                color=colour)
        return len(records)

    entities, read_cpu, read_wall = timed(read)
    written, write_cpu, write_wall = timed(write)
    print(json.dumps({
        "ezdxf_version": ezdxf.__version__,
        "python": sys.version.split()[0],
        "read": {"entities": entities, "cpu_s": read_cpu, "wall_s": read_wall,
                 "bytes": os.path.getsize(source)},
        "write": {"entities": written, "cpu_s": write_cpu, "wall_s": write_wall,
                  "bytes": os.path.getsize(target)},
    }))


if __name__ == "__main__":
    main()
