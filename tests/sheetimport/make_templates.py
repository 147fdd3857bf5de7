#!/usr/bin/python3
"""Builds skill sheets as staffing agencies lay them out, for the labelled import to read.

Usage: make_templates.py OUT_DIR

Writes three workbooks of different shapes (the C++ test knows what each holds):
  form_grid.xlsx    "Excel方眼紙": narrow columns, every label and value a merged box, a
                    reading above the name, 和暦, two heading rows (OS and DB under 環境,
                    phases under 担当工程), three rows a record, ○ marks, 「現在」, and a
                    phonetic run on the address written into the shared strings by hand
  serial_1904.xlsx  the 1904 date system, start and end as serial dates with date formats,
                    two rows a record, nine phases with ● ✓ レ 1 marks, an age without a
                    birth date, and a second sheet with nothing to read
  two_row_period.xlsx  no numbering: each period's start and end on two rows, three rows a
                    record, a start given as the number 201904, a period that is no date and
                    a column of roles as text
"""

import datetime
import os
import re
import sys
import zipfile

import openpyxl
from openpyxl.styles import Alignment
from openpyxl.utils.datetime import CALENDAR_MAC_1904


def put(ws, area, value, number_format=None):
    """Writes value into the first cell of area ("B3" or "B3:F3"), merging the area."""
    first = area.split(":")[0]
    ws[first] = value
    ws[first].alignment = Alignment(wrap_text=True, vertical="top")
    if number_format:
        ws[first].number_format = number_format
    if ":" in area:
        ws.merge_cells(area)


def form_grid(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "スキルシート"
    for column in range(1, 36):
        ws.column_dimensions[openpyxl.utils.get_column_letter(column)].width = 2.6

    put(ws, "B1:AG1", "技術経歴書")
    put(ws, "B3:F3", "フリガナ")
    put(ws, "G3:P3", "ヤマダ　タロウ")
    put(ws, "R3:U3", "性別")
    put(ws, "V3:Y3", "男")
    put(ws, "B4:F4", "氏　名")
    put(ws, "G4:P4", "山田　太郎")
    put(ws, "R4:U4", "生年月日")
    put(ws, "V4:AD4", "平成2年5月15日")
    put(ws, "B5:F5", "最寄駅")
    put(ws, "G5:P5", "JR山手線 渋谷駅")
    put(ws, "R5:U5", "最終学歴")
    put(ws, "V5:AG5", "○○大学 工学部 卒業")
    put(ws, "B6:F6", "現住所")
    put(ws, "G6:AG6", "東京都渋谷区")
    put(ws, "B7:F7", "希望単価")
    put(ws, "G7:P7", "60万円")
    put(ws, "B9:F9", "資格")
    put(ws, "G9:AG9", "基本情報技術者（2015年）")
    put(ws, "G10:AG10", "応用情報技術者（2017年）")
    put(ws, "B12:F12", "自己PR")
    put(ws, "B13:AG15", "設計から試験まで一貫して担当できます。\n後輩の指導も得意です。")

    put(ws, "B17:C18", "No.")
    put(ws, "D17:I18", "期間")
    put(ws, "J17:U18", "業務内容")
    put(ws, "V17:Y17", "環境")
    put(ws, "V18:W18", "OS")
    put(ws, "X18:Y18", "DB")
    put(ws, "Z17:AA18", "言語")
    put(ws, "AB17:AG17", "担当工程")
    for column, phase in zip(["AB", "AC", "AD", "AE", "AF", "AG"],
                             ["要件定義", "基本設計", "詳細設計", "製造", "試験", "運用保守"]):
        put(ws, f"{column}18", phase)

    records = [
        (19, 1, "2019年4月～\n2021年3月", "販売管理システムの開発",
         "受注・出荷画面の設計と実装\n帳票出力", "Linux", "Oracle", "Java", ["AC", "AD", "AE"]),
        (22, 2, "R3.4～現在", "在庫管理システム保守", "障害対応", "Windows Server",
         "SQL Server", "C#", ["AF", "AG"]),
        (25, 3, None, None, None, None, None, None, []),  # the template's empty record
    ]
    for row, number, period, summary, details, os_, db, language, marked in records:
        last = row + 2
        put(ws, f"B{row}:C{last}", number)
        put(ws, f"D{row}:I{last}", period)
        put(ws, f"J{row}:U{row}", summary)
        put(ws, f"J{row + 1}:U{last}", details)
        put(ws, f"V{row}:W{last}", os_)
        put(ws, f"X{row}:Y{last}", db)
        put(ws, f"Z{row}:AA{last}", language)
        for column in ["AB", "AC", "AD", "AE", "AF", "AG"]:
            put(ws, f"{column}{row}:{column}{last}", "○" if column in marked else None)
    wb.save(path)
    add_phonetic_run(path, "xl/worksheets/sheet1.xml", "G6", "東京都渋谷区", "とうきょうと", 0, 3)


def add_phonetic_run(path, sheet_part, cell, text, reading, start, end):
    """openpyxl writes no phonetic runs (and writes its strings inline): makes cell of
    sheet_part a shared string whose entry carries reading over text[start:end]."""
    with zipfile.ZipFile(path) as source:
        parts = {info.filename: source.read(info.filename) for info in source.infolist()}
    if "xl/sharedStrings.xml" in parts:
        raise SystemExit(f"{path} has shared strings already")
    inline = re.compile(rf'<c r="{cell}"([^>]*) t="inlineStr"><is>.*?</is></c>'.encode())
    sheet, found = inline.subn(rb'<c r="%s"\1 t="s"><v>0</v></c>' % cell.encode(),
                               parts[sheet_part])
    if found != 1:
        raise SystemExit(f"{cell} of {path} is no inline string")
    parts[sheet_part] = sheet
    parts["xl/sharedStrings.xml"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="1" '
        f'uniqueCount="1"><si><t>{text}</t><rPh sb="{start}" eb="{end}"><t>{reading}</t>'
        '</rPh><phoneticPr fontId="1"/></si></sst>').encode()
    parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
        b"</Types>",
        b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
        b'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
        b"</Relationships>",
        b'<Relationship Id="rIdStrings" Type="http://schemas.openxmlformats.org/'
        b'officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
        b"</Relationships>")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for name, data in parts.items():
            target.writestr(name, data)


def serial_1904(path):
    wb = openpyxl.Workbook()
    wb.epoch = CALENDAR_MAC_1904
    ws = wb.active
    ws.title = "業務経歴"
    put(ws, "A1", "スキルシート")
    put(ws, "A3", "名前")
    put(ws, "B3:D3", "佐藤 花子")
    put(ws, "F3", "性別")
    put(ws, "G3", "女性")
    put(ws, "I3", "年齢")
    put(ws, "J3", 34)
    put(ws, "A4", "最寄り駅：")
    put(ws, "B4:D4", "東急東横線 自由が丘駅")
    put(ws, "F4", "学歴")
    put(ws, "G4:J4", "△△専門学校 卒業")
    put(ws, "A5", "得意分野")
    put(ws, "B5", "Java / Spring Boot")
    put(ws, "B6", "AWS 設計・構築")

    headings = ["No", "開始", "終了", "案件概要", "開発言語", "サーバ", "要件定義", "基本設計",
                "詳細設計", "製造", "単体テスト", "結合テスト", "総合テスト", "運用", "保守",
                "備考"]
    for column, heading in enumerate(headings, start=1):
        ws.cell(row=8, column=column, value=heading)

    put(ws, "A9:A10", 1)
    put(ws, "B9", datetime.date(2020, 10, 1), "yyyy/mm")
    put(ws, "C9", datetime.date(2022, 3, 31), "yyyy/m/d")
    put(ws, "D9", "ECサイト構築")
    put(ws, "D10", "決済機能の追加開発")
    put(ws, "E9", "Python")
    put(ws, "F9", "AWS EC2")
    put(ws, "G9", "●")
    put(ws, "J9", "✓")
    put(ws, "O9", "●")
    put(ws, "P9", "リーダー")

    put(ws, "A11:A12", 2)
    put(ws, "B11", "2022/04")
    put(ws, "C11", "至 現在")
    put(ws, "D11", "社内基盤の運用")
    put(ws, "E11", "Go")
    put(ws, "F11", "GCP")
    put(ws, "H11", "レ")
    put(ws, "N11", 1)

    put(ws, "A13:A14", 3)

    example = wb.create_sheet("記入例")
    put(example, "A1", "記入例")
    put(example, "B2", "ここには書かないでください")
    wb.save(path)


def two_row_period(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Sheet1"
    put(ws, "A1:H1", "職務経歴書")
    put(ws, "A3", "氏名")
    put(ws, "B3:D3", "鈴木 一郎")
    put(ws, "F3", "生年月日")
    put(ws, "G3", datetime.date(1980, 1, 20), "yyyy\"年\"m\"月\"d\"日\"")
    put(ws, "A4", "住所")
    put(ws, "B4:H4", "神奈川県横浜市")
    put(ws, "A5", "経歴概要")
    put(ws, "A6:H7", "2005年 SIerに入社。\n2015年よりフリーランス。")

    put(ws, "A9:B9", "期間")
    put(ws, "C9:E9", "業務内容")
    put(ws, "F9", "開発言語")
    put(ws, "G9", "環境")
    put(ws, "H9", "役割")

    put(ws, "A10:B10", "H30.10")
    put(ws, "A11:B11", "～H31.3")
    put(ws, "C10:E12", "保険会社 契約管理システム移行\nCOBOL資産の移行")
    put(ws, "F10", "COBOL")
    put(ws, "G10", "z/OS")
    put(ws, "H10", "PG")

    put(ws, "A13:B13", 201904)
    put(ws, "A14:B14", "現在")
    put(ws, "C13:E15", "証券会社 基盤更改")
    put(ws, "F13", "C#")
    put(ws, "G13", "Windows")
    put(ws, "H13", "SE")

    put(ws, "A16:B16", "未定")
    put(ws, "C16:E18", "社内ツール")
    wb.save(path)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    form_grid(os.path.join(out, "form_grid.xlsx"))
    serial_1904(os.path.join(out, "serial_1904.xlsx"))
    two_row_period(os.path.join(out, "two_row_period.xlsx"))


if __name__ == "__main__":
    main()
