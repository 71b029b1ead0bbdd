#pragma once
// What a goods receipt with cost puts on paper: the receipt itself followed by the inventory
// movements its authorisation generated, and the barcode labels of the products received.
#include <QString>
#include <QtGlobal>

// Prints the receipt of the selected company with that branch, receipt type and number on the
// destination ("P" preview, "I" printer), counting the printing first, with its costs hidden when
// suprime_costo; then every movement it generated, in key order, costs hidden the same way. A
// receipt without lines is refused with a message and nothing is counted.
void Imprime_Ingreso(const QString& sucursal, const QString& tipo_ingreso, const QString& numero, bool suprime_costo,
                     const QString& destino);

// The whole number of labels for a quantity and a bonus as a box or cell shows them: their exact
// sum rounded to the nearest whole number, halves to the even one. An empty, unreadable or
// negative text counts as 0; a count too large for any printer is returned as the largest qint64.
qint64 Etiquetas_Cantidad(const QString& cantidad, const QString& bono = QString());

// Whether so many labels can reach the label printing (a count of the printer's int); beyond it
// the user is told so.
bool Etiquetas_En_Rango(qint64 etiquetas);

// Prints that many labels of the product of the selected company, with the code the company
// prints on them (its product code, barcode or supplier's code) and its description, on the
// layout "Datamax.txt". False when the product was not found (nothing printed).
bool Imprime_Etiquetas_Producto(const QString& producto, int etiquetas);
