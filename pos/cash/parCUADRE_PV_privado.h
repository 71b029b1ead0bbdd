#pragma once
// What the cash-closing wizard's files share: its state and the amounts read from its cells.
#include "pos/cash/parCUADRE_PV.h"

#include "frame/db/Decimal.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct parCUADRE_PV::Privado {
    QString modo = QStringLiteral("C");
    // Codes of the other payment types, in the order of their rows.
    QStringList tipos;
    // The currencies' columns as the grids defined them, before they share the spare width.
    std::map<const Grid*, std::vector<int>> anchos_monedas;
    bool cargada = false;
    bool cerrada = false;
};

// A cell's amount; an empty cell or one that is not a number counts 0.
Decimal Monto_Celda(const Grid* grid, int col, int fila);
// An amount with the two decimals of the cells.
QString Texto_Monto(const Decimal& d);
