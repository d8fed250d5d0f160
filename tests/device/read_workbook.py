"""Reads an .xlsx workbook as a spreadsheet does (openpyxl) and prints what a
test needs to know of it as JSON:  read_workbook.py dump FILE
Or loads it and saves it again as a spreadsheet would (shared strings, its
own layout):  read_workbook.py resave FILE"""
import json
import sys

import openpyxl


def dump(path):
    workbook = openpyxl.load_workbook(path)
    sheet = workbook.worksheets[0]
    rows = [[{"type": cell.data_type, "value": cell.value} for cell in row] for row in sheet.iter_rows()]
    widths = {letter: dimension.width for letter, dimension in sheet.column_dimensions.items()}
    print(json.dumps({
        "sheets": len(workbook.worksheets),
        "freeze": sheet.freeze_panes,
        "header_bold": [bool(cell.font.b) for cell in sheet[1]],
        "widths": widths,
        "rows": rows,
    }))


def resave(path):
    workbook = openpyxl.load_workbook(path)
    workbook.save(path)


{"dump": dump, "resave": resave}[sys.argv[1]](sys.argv[2])
