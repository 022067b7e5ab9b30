#!/usr/bin/env python3
"""The peer of bench_report: the same rows as a paginated table PDF with
ReportLab -- one platypus LongTable per group of rows (a new page for each
group) with the column titles repeated on every page, the description
column wrapped in its cell, A4 landscape, 10 mm margins.

Usage: reportlab_peer.py DATABASE OUTPUT.pdf
"""
import sqlite3
import sys

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.platypus import LongTable, PageBreak, Paragraph, SimpleDocTemplate, TableStyle

COLUMNS = ["id", "grupo", "veiculo", "placa", "data", "latitude", "longitude", "velocidade", "evento", "descricao"]
WIDTHS = [40, 36, 70, 56, 110, 60, 60, 50, 110, 180]


def main(database, output):
    db = sqlite3.connect(database)
    rows = db.execute("SELECT " + ", ".join(COLUMNS) + " FROM posicao ORDER BY id")
    cell = ParagraphStyle("cell", fontName="Helvetica", fontSize=8, leading=9)
    style = TableStyle([
        ("FONT", (0, 0), (-1, -1), "Helvetica", 8),
        ("FONT", (0, 0), (-1, 0), "Helvetica-Bold", 8),
        ("VALIGN", (0, 0), (-1, -1), "TOP"),
        ("LINEBELOW", (0, 0), (-1, 0), 0.5, colors.black),
        ("TOPPADDING", (0, 0), (-1, -1), 1),
        ("BOTTOMPADDING", (0, 0), (-1, -1), 1),
    ])
    story = []
    group, data = None, None

    def flush():
        if data:
            if story:
                story.append(PageBreak())
            story.append(LongTable(data, colWidths=WIDTHS, repeatRows=1, style=style))

    for row in rows:
        if row[1] != group:
            flush()
            group, data = row[1], [COLUMNS]
        values = ["" if v is None else str(v) for v in row]
        values[-1] = Paragraph(values[-1], cell)
        data.append(values)
    flush()

    def footer(canvas, doc):
        canvas.setFont("Helvetica", 8)
        canvas.drawRightString(landscape(A4)[0] - 10 * mm, 6 * mm, "Página: %d" % doc.page)

    doc = SimpleDocTemplate(output, pagesize=landscape(A4), leftMargin=10 * mm, rightMargin=10 * mm,
                            topMargin=10 * mm, bottomMargin=12 * mm)
    doc.build(story, onFirstPage=footer, onLaterPages=footer)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
