#pragma once
// The grid's own printing: its visible columns and rows laid out in pages under a page header of
// the form's choosing, to the printer or to the PDF file that stands in for it.
#include <QFont>
#include <QList>
#include <QString>

class Grid;
class QPagedPaintDevice;

// One line of the page header: a text on the left and one on the right, each in its font. In the
// right text "%p" becomes the page number and "%n" the page count.
struct Linea_Encabezado {
    QString izquierda;
    QFont fuente_izquierda;
    QString derecha;
    QFont fuente_derecha;
};

// Prints the grid under the header on every page (followed by an empty line), with the column
// titles repeated; to Archivo_Impresion_PDF() when set, else to the printer. Answers the pages
// printed, 0 when nothing was printed (a PDF file that could not be written has been shown).
int Imprime_Grid(const Grid* grid, const QList<Linea_Encabezado>& encabezado, const QString& titulo);

// The same on any paged device; answers the pages drawn, 0 when the device cannot be painted on.
int Dibuja_Grid(const Grid* grid, const QList<Linea_Encabezado>& encabezado, QPagedPaintDevice& dispositivo);
