#pragma once
// The list of transfers as both transfer forms define it: number, date, the accounting date when
// the company keeps one, the other warehouse of the transfer, state, remark, who created and sent
// it and when, when its reception was completed, and its cancellation's reason and remark.
#include <QString>

// campo_bodega: the column of the other warehouse (BODEGA_DESTINO, CODIGO_BODEGA), titled titulo
// with largo characters.
void Define_Columnas_Traslado(bool info_contable, const QString& campo_bodega, const QString& titulo, int largo);
