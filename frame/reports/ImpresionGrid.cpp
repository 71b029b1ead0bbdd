/*
 * Lays a grid out as a bordered table on Letter landscape pages. Dibuja_Grid fixes column widths,
 * row height and page count before it draws, because the header of page one may already show the
 * count, and then draws each page: header lines, a blank line, the column titles and that page's
 * share of the rows. Imprime_Grid passes it as the drawing callback and carries the page count out
 * of it.
 */
#include "frame/reports/ImpresionGrid.h"

#include "frame/reports/MotorReporte.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Sistema.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <vector>

namespace {

struct Columna_Impresa {
    int col;
    double ancho;  // in the device's units
    Qt::Alignment alineacion;
};

QString Sustituye_Pagina(QString texto, int pagina, int paginas)
{
    return texto.replace(QStringLiteral("%p"), QString::number(pagina)).replace(QStringLiteral("%n"), QString::number(paginas));
}

}  // namespace

int Dibuja_Grid(const Grid* grid, const QList<Linea_Encabezado>& encabezado, QPagedPaintDevice& dispositivo)
{
    if (!grid) return 0;
    // Set before the painter begins and before width and height are read, so area is the landscape
    // page inside its 12-point margins.
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12)));
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) return 0;
    const QRectF area(QPointF(0, 0), QSizeF(dispositivo.width(), dispositivo.height()));

    QFont cuerpo(QStringLiteral("Tahoma"), 8);
    QFont titulos = cuerpo;
    titulos.setBold(true);
    const QFontMetricsF medida_cuerpo(cuerpo, &dispositivo);
    const double alto_fila = medida_cuerpo.height() * 1.3;

    // The visible columns, as wide as the grid shows them, shrunk together when they do not fit.
    std::vector<Columna_Impresa> columnas;
    double total = 0;
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        if (grid->Columna_Oculta(c)) continue;
        // A column 10 characters wide gets the width of 11 zeros in the body font.
        const double ancho = medida_cuerpo.horizontalAdvance(QLatin1Char('0')) * (grid->Ancho_Columna(c) + 1);
        const Formato_Celda f = grid->Formato_Columna(c);
        const bool derecha = f.tipo == Celda_Numero || f.alineacion == Alinea_Derecha;
        columnas.push_back({c, ancho, (derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
        total += ancho;
    }
    // Shrinking keeps the proportions: columns adding up to 1200 units on an area 900 wide are
    // each multiplied by 0.75.
    if (total > area.width())
        for (Columna_Impresa& c : columnas) c.ancho *= area.width() / total;

    double alto_encabezado = 0;
    for (const Linea_Encabezado& l : encabezado)
        alto_encabezado += std::max(QFontMetricsF(l.fuente_izquierda, &dispositivo).height(),
                                    QFontMetricsF(l.fuente_derecha, &dispositivo).height());
    alto_encabezado += alto_fila;  // the empty line under the header
    // The second alto_fila taken off is the title row. The minimum of one row keeps the next
    // division from having a zero divisor.
    const int por_pagina = std::max(1, static_cast<int>((area.height() - alto_encabezado - alto_fila) / alto_fila));
    const int filas = grid->MaxRows();
    // Rounded up: 45 rows at 20 a page give (45 + 19) / 20 = 3 pages. A grid with no rows still
    // gets one page, with its titles.
    const int paginas = std::max(1, (filas + por_pagina - 1) / por_pagina);

    for (int pagina = 1; pagina <= paginas; ++pagina) {
        if (pagina > 1) dispositivo.newPage();
        double y = 0;
        for (const Linea_Encabezado& l : encabezado) {
            const double alto = std::max(QFontMetricsF(l.fuente_izquierda, &dispositivo).height(),
                                         QFontMetricsF(l.fuente_derecha, &dispositivo).height());
            const QRectF linea(0, y, area.width(), alto);
            pintor.setFont(l.fuente_izquierda);
            pintor.drawText(linea, Qt::AlignLeft | Qt::AlignVCenter, l.izquierda);
            pintor.setFont(l.fuente_derecha);
            pintor.drawText(linea, Qt::AlignRight | Qt::AlignVCenter, Sustituye_Pagina(l.derecha, pagina, paginas));
            y += alto;
        }
        y += alto_fila;
        auto dibuja_fila = [&](int fila) {
            double x = 0;
            for (const Columna_Impresa& c : columnas) {
                const QRectF celda(x, y, c.ancho, alto_fila);
                pintor.drawRect(celda);
                pintor.drawText(celda.adjusted(2, 0, -2, 0), fila == 0 ? Qt::AlignCenter : c.alineacion,
                                grid->Celda_Texto(c.col, fila));
                x += c.ancho;
            }
            y += alto_fila;
        };
        pintor.setFont(titulos);
        dibuja_fila(0);
        pintor.setFont(cuerpo);
        // At 20 rows a page, page 2 takes rows 21 to 40, or stops at the grid's last row.
        for (int fila = (pagina - 1) * por_pagina + 1; fila <= std::min(filas, pagina * por_pagina); ++fila) dibuja_fila(fila);
    }
    return paginas;
}

int Imprime_Grid(const Grid* grid, const QList<Linea_Encabezado>& encabezado, const QString& titulo)
{
    Cursor_Espera espera;
    int paginas = 0;
    Imprime_En_Impresora(titulo, [&](QPagedPaintDevice& dispositivo) {
        // A count of 0 becomes a false answer to the printing, and the same 0 is what the caller
        // gets back.
        paginas = Dibuja_Grid(grid, encabezado, dispositivo);
        return paginas > 0;
    });
    return paginas;
}
