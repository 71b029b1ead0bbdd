// The cash-closing wizard's closing, its papers and what it remembers: the checks of the count
// and the deposit, the closing stored by the database in one transaction, the deposit tickets
// and the closing report printed after the commit, the reprint of a past closing, and the bank,
// account and ticket format kept per currency.
#include "pos/cash/parCUADRE_PV.h"
#include "pos/cash/parCUADRE_PV_privado.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// The amount of a cell as the closing receives it: without thousands separators; empty stays
// empty, which the database refuses where an amount is required.
QJsonValue Monto_JSON(const Grid* grid, int col, int fila)
{
    // The text becomes a JSON string, not a JSON number: a cell showing 1,250.50 travels as
    // "1250.50", digit for digit, and never passes through a floating point value.
    return grid->Celda_Texto(col, fila).trimmed().remove(QLatin1Char(','));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Invoices of the closing

void parCUADRE_PV::Datos_Facturas()
{
    // Mode "I" looks at a closing already stored and reads the invoice range kept with it. In the
    // other case the range is worked out from the invoices that have no closing yet.
    const bool reimpresion = d->modo == QLatin1String("I");
    // Currency columns start at 2 here and in the other loops over the grids, so each pass asks
    // for one currency only.
    for (int c = 2; c <= FACTURAS->MaxCols(); ++c) {
        if (reimpresion) {
            Agrega_SQL(QStringLiteral("Select FACTURA_INICIAL, FACTURA_FINAL"));
            Agrega_SQL(QStringLiteral("  From PV_PUNTO_VENTA_CUADRE"));
        } else {
            Agrega_SQL(QStringLiteral("Select Min(NUMERO_FACTURA), Max(NUMERO_FACTURA)"));
            Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
        }
        // Both tables name these four key columns alike, so the filter is written once for the two
        // kinds of query; only the lines after it differ.
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA     = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL    = ") + Convierte_Texto_SQL(Sucursal_Actual()));
        Agrega_SQL(QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(Punto_Venta_Actual()));
        Agrega_SQL(QStringLiteral("   And CODIGO_MONEDA      = ") + Convierte_Texto_SQL(Moneda_Columna(c)));
        if (reimpresion) {
            Agrega_SQL(QStringLiteral("   And CORRELATIVO_CUADRE = ") + Convierte_Numero_SQL(Extrae_Codigo(CORRELATIVO)));
        } else {
            // The transactions the closing will take.
            Agrega_SQL(QStringLiteral("   And ESTADO_FACTURA     In ('F', 'X')"));
            Agrega_SQL(QStringLiteral("   And CORRELATIVO_CUADRE Is Null"));
        }
        // A query that fails leaves this currency's two cells as they were and the loop goes on
        // with the next currency.
        if (!Abre_Consulta(QString())) continue;
        // Result fields count from 1. Min and Max without a Group By return one row even when no
        // invoice matches, with both values null, so the null test is what tells "no invoices"
        // apart and leaves the cells empty.
        FACTURAS->Asigna_Texto(c, 2, Resultado_BD().Es_Nulo(1) ? QString() : Resultado_BD().Texto(1).trimmed());
        FACTURAS->Asigna_Texto(c, 3, Resultado_BD().Es_Nulo(2) ? QString() : Resultado_BD().Texto(2).trimmed());
    }
}

// ---------------------------------------------------------------------------------------------
// The closing

bool parCUADRE_PV::Valida_Cuadre()
{
    // A count goes back to step 1, a deposit to step 2; the cell concerned becomes the active one.
    auto rechaza = [this](Grid* grid, int col, int fila, const char* mensaje) {
        // Only the count grid belongs to step 1; any other grid passed here is taken as the
        // deposit of step 2. The wizard walks back one step at a time and stays where it is when
        // it already stands on that step.
        const int paso = grid == FISICO ? 1 : 2;
        while (Paso() > paso) cmdANTERIOR_Click();
        grid->setFocus();
        Muestra_Error(QString::fromUtf8(mensaje));
        // The order of the arguments changes here: Activa_Celda takes the row first, while this
        // lambda and Celda_Texto take the column first.
        Activa_Celda(grid, fila, col);
        // The result is always false, so a check can report and leave Valida_Cuadre in a single
        // return statement. The first failed check ends the validation.
        return false;
    };
    const Decimal cero;
    for (int c = 2; c <= FISICO->MaxCols(); ++c) {
        // Adds cash, cheques, cards, other payments and special expenses of one currency. The
        // single payment types, from row 6 on, stay out because row 5 already stands for them.
        // With 500.00, 200.00, 0.00, 50.00 and 30.00 the sum is 780.00; empty cells count 0.
        const Decimal contado = Monto_Celda(FISICO, c, 2) + Monto_Celda(FISICO, c, 3) + Monto_Celda(FISICO, c, 4)
                                + Monto_Celda(FISICO, c, 5) + Monto_Celda(FISICO, c, Fila_Gastos());
        if (contado < cero) return rechaza(FISICO, c, 2, "Debe ingresar los valores resultado de las ventas (físicos)");
        // Bank, account and ticket number are required only where something was counted. A
        // currency whose sum is 0.00 passes with these three cells empty, so a point of sale need
        // not fill in currencies it did not sell in.
        if (contado > cero) {
            if (Codigo_Celda(DEPOSITO, c, 2).isEmpty())
                return rechaza(DEPOSITO, c, 2, "Ingrese el banco al que depositará el dinero del cuadre");
            if (Codigo_Celda(DEPOSITO, c, 3).isEmpty())
                return rechaza(DEPOSITO, c, 3, "Ingrese la cuenta bancaria a la que depositará el dinero del cuadre");
            if (DEPOSITO->Celda_Texto(c, 4).trimmed().isEmpty()) return rechaza(DEPOSITO, c, 4, "Ingrese el número de boleta de depósito");
        }
        // Row 6 holds the own cheques and row 7 those of other banks. A negative row 6 is answered
        // in row 7, because that is the amount to correct: 1,200.00 of others against 1,000.00 in
        // cheques leaves -200.00 of own.
        if (Monto_Celda(DEPOSITO, c, 6) < cero)
            return rechaza(DEPOSITO, c, 7,
                           "El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR");
        // The mirror of the check above: a negative row 7 sends the user to row 6, whose amount
        // exceeds the cheques.
        if (Monto_Celda(DEPOSITO, c, 7) < cero)
            return rechaza(DEPOSITO, c, 6,
                           "El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR");
        if (Monto_Celda(DEPOSITO, c, 8) < cero)
            return rechaza(DEPOSITO, c, 8, "El total del depósito es CERO (0), POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR");
    }
    return true;
}

// Builds the p_conteo argument of PV_Cuadre_Caja: an array with one object per currency column,
// holding the count, the amounts by payment type and the deposit. The key names are the contract
// with that database function, so a renamed key must change on both sides.
QString parCUADRE_PV::Conteo_JSON() const
{
    QJsonArray conteo;
    for (int c = 2; c <= FISICO->MaxCols(); ++c) {
        QJsonArray otros;
        // Type i of d->tipos sits in row 6 + i, so the third type is read from row 8. The list and
        // the rows must keep the same order, or amounts would be stored under another type's code.
        for (int i = 0; i < Tipos_Pago(); ++i)
            otros.append(QJsonObject{{QStringLiteral("tipo"), d->tipos.at(i)}, {QStringLiteral("monto"), Monto_JSON(FISICO, c, 6 + i)}});
        // Blank is judged on the trimmed text, but what is sent is the text as typed. An
        // observation of spaces alone goes as a JSON null, not as an empty string.
        const QString observacion = FISICO->Celda_Texto(c, Fila_Observacion());
        const QJsonObject deposito{{QStringLiteral("banco"), Codigo_Celda(DEPOSITO, c, 2)},
                                   {QStringLiteral("cuenta"), Codigo_Celda(DEPOSITO, c, 3)},
                                   {QStringLiteral("boleta"), DEPOSITO->Celda_Texto(c, 4).trimmed()},
                                   {QStringLiteral("efectivo"), Monto_JSON(DEPOSITO, c, 5)},
                                   {QStringLiteral("cheques_propios"), Monto_JSON(DEPOSITO, c, 6)},
                                   {QStringLiteral("cheques_otros"), Monto_JSON(DEPOSITO, c, 7)},
                                   {QStringLiteral("total"), Monto_JSON(DEPOSITO, c, 8)}};
        // Every currency column is sent, also one with nothing counted.
        conteo.append(QJsonObject{{QStringLiteral("moneda"), Moneda_Columna(c)},
                                  {QStringLiteral("efectivo"), Monto_JSON(FISICO, c, 2)},
                                  {QStringLiteral("cheque"), Monto_JSON(FISICO, c, 3)},
                                  {QStringLiteral("tc"), Monto_JSON(FISICO, c, 4)},
                                  {QStringLiteral("otros"), Monto_JSON(FISICO, c, 5)},
                                  {QStringLiteral("gastos"), Monto_JSON(FISICO, c, Fila_Gastos())},
                                  {QStringLiteral("observacion"), observacion.trimmed().isEmpty() ? QJsonValue() : QJsonValue(observacion)},
                                  {QStringLiteral("otros_tipos"), otros},
                                  {QStringLiteral("deposito"), deposito}});
    }
    // toJson gives UTF-8 bytes, so they are read back as UTF-8; accents in an observation would be
    // damaged otherwise.
    return QString::fromUtf8(QJsonDocument(conteo).toJson(QJsonDocument::Compact));
}

// Returns true only after the commit. False means that the validation, the transaction, the query
// or the commit did not succeed, and in those cases nothing is printed.
bool parCUADRE_PV::Cuadre_Caja()
{
    if (!Valida_Cuadre()) return false;
    QString correlativo;
    {
        // The database numbers and stores the whole closing in this one transaction.
        Cursor_Espera espera;
        // The transaction lives in this inner block, so it and the wait cursor are gone before the
        // papers are printed. The early returns leave the block without reaching Confirma.
        Transaccion transaccion;
        if (!transaccion.Abierta()) return false;
        if (!Abre_Consulta_Parametros(QStringLiteral("Select PV_Cuadre_Caja(p_codigo_empresa => $1, p_codigo_sucursal => $2,"
                                                     " p_codigo_punto_venta => $3, p_conteo => $4::jsonb)"),
                                      {Empresa_Actual(), Sucursal_Actual(), Punto_Venta_Actual(), Conteo_JSON()}))
            return false;
        correlativo = Resultado_BD().Texto(1).trimmed();
        // A result without a number counts as a failure, and the order of the test matters: with
        // an empty number Confirma is not called at all.
        if (correlativo.isEmpty() || !transaccion.Confirma()) return false;
    }
    // Printed once the closing is committed, so the reports read it and never wait on its locks;
    // a paper that fails has told so and the closing stays stored.
    bool primera = false;
    // The same flag goes by reference through all the calls, so that Boleta_Deposito knows whether
    // a ticket came before this one.
    for (int c = 2; c <= DEPOSITO->MaxCols(); ++c) Boleta_Deposito(c, primera, correlativo);
    Imprime_Cuadre(correlativo);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Papers

void parCUADRE_PV::Boleta_Deposito(int columna, bool& primera, const QString& correlativo)
{
    // Row 9 holds the ticket format, whose code is also the name of the report to run. Without a
    // format the currency gets no ticket and the flag stays untouched.
    const QString formato = Codigo_Celda(DEPOSITO, columna, 9);
    if (formato.isEmpty()) return;
    // Despite its name the flag is false until the first ticket and true from then on. If columns
    // 2 and 4 have a format and 3 has none, column 2 prints at once, 3 is skipped and 4 first asks
    // for the right form in the printer.
    if (primera) {
        Muestra_Aviso(QStringLiteral("Revise que la boleta de depósito para el banco: ") + DEPOSITO->Celda_Texto(columna, 2).toUpper()
                      + QStringLiteral(", se encuentre LISTA en la impresora; Si esta ya esta lista la boleta presione el botón"));
    } else {
        primera = true;
    }
    // Parametros_Reporte is shared by the reports, so it is sized for this one before its entries
    // are filled. Each entry is a name and an SQL literal joined by an equals sign.
    Dimensiona_Parametros(5);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Convierte_Texto_SQL(Sucursal_Actual());
    Parametros_Reporte[2] = QStringLiteral("_punto_venta=") + Convierte_Texto_SQL(Punto_Venta_Actual());
    Parametros_Reporte[3] = QStringLiteral("_moneda=") + Convierte_Texto_SQL(Moneda_Columna(columna));
    Parametros_Reporte[4] = QStringLiteral("_correlativo=") + Convierte_Numero_SQL(correlativo);
    Ejecuta_Reporte(formato, QString(), QStringLiteral("Depósito monetario"), QStringLiteral("I"), QString(), QStringLiteral("V"));
}

void parCUADRE_PV::Imprime_Cuadre(const QString& correlativo)
{
    // One parameter fewer than the deposit ticket: no currency is passed, as this paper is for the
    // closing as a whole.
    Dimensiona_Parametros(4);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Convierte_Texto_SQL(Sucursal_Actual());
    Parametros_Reporte[2] = QStringLiteral("_punto_venta=") + Convierte_Texto_SQL(Punto_Venta_Actual());
    Parametros_Reporte[3] = QStringLiteral("_correlativo=") + Convierte_Numero_SQL(correlativo);
    Ejecuta_Reporte(QStringLiteral("PV_Cuadre_Caja"), QString(), QStringLiteral("Respaldo de cuadre de caja"), QStringLiteral("I"), QString(),
                    QStringLiteral("V"));
}

void parCUADRE_PV::Solo_Imprime()
{
    // Prints the same papers in the same order as Cuadre_Caja, but for the closing chosen in the
    // list, without validating or storing anything.
    const QString correlativo = Extrae_Codigo(CORRELATIVO).trimmed();
    bool primera = false;
    for (int c = 2; c <= DEPOSITO->MaxCols(); ++c) Boleta_Deposito(c, primera, correlativo);
    Imprime_Cuadre(correlativo);
}

// ---------------------------------------------------------------------------------------------
// A past closing

void parCUADRE_PV::CORRELATIVO_Click()
{
    Cursor_Espera espera;
    Carga_Cuadre(Extrae_Codigo(CORRELATIVO).trimmed());
}

void parCUADRE_PV::Carga_Cuadre(const QString& correlativo)
{
    for (int c = 2; c <= FISICO->MaxCols(); ++c) {
        // One key serves the three queries below, whose tables share these five columns. It is
        // rebuilt on each pass because the currency changes with the column, and it ends open so
        // that a further condition can be added.
        const QString llave = QStringLiteral(" Where CODIGO_EMPRESA     = ") + Literal_Empresa()
                              + QStringLiteral("\r   And CODIGO_SUCURSAL    = ") + Convierte_Texto_SQL(Sucursal_Actual())
                              + QStringLiteral("\r   And CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(Punto_Venta_Actual())
                              + QStringLiteral("\r   And CODIGO_MONEDA      = ") + Convierte_Texto_SQL(Moneda_Columna(c))
                              + QStringLiteral("\r   And CORRELATIVO_CUADRE = ") + Convierte_Numero_SQL(correlativo);
        // value(0) gives the first row, or an empty list when there is none, so an empty fisico
        // means that the closing has no count in this currency.
        const QStringList fisico = Lee_Filas(QStringLiteral("Select EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO,"
                                                            " GASTOS_ESPECIALES_FISICO, OBSERVACION\r  From PV_PUNTO_VENTA_CUADRE")
                                             + llave)
                                       .value(0);
        if (!fisico.isEmpty()) {
            // Rows 2 to 4 take fields 0 to 2. Field 3, the total of other payments, is passed
            // over: row 5 is left to Calcula_Otros once the types are in place.
            for (int f = 2; f <= 4; ++f) FISICO->Asigna_Texto(c, f, fisico.value(f - 2));
            FISICO->Asigna_Texto(c, Fila_Gastos(), fisico.value(4));
            FISICO->Asigna_Texto(c, Fila_Observacion(), fisico.value(5));
            for (int i = 0; i < Tipos_Pago(); ++i) {
                // Asks for one payment type at a time. A type that has no amount in this closing
                // shows 0.00, so no earlier amount remains in its row.
                const QString monto = Obtiene_Valor(QStringLiteral("Select MONTO_FISICO\r  From PV_PUNTO_VENTA_CUADRE_OTROS") + llave
                                                    + QStringLiteral("\r   And CODIGO_TIPO_PAGO   = ") + Convierte_Texto_SQL(d->tipos.at(i)));
                FISICO->Asigna_Texto(c, 6 + i, monto.isEmpty() ? QStringLiteral("0.00") : monto);
            }
            // Has to follow the loop, as it works from the amounts just written.
            Calcula_Otros(c);
        }
        const QStringList deposito = Lee_Filas(QStringLiteral("Select CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO,"
                                                              " MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO"
                                                              "\r  From PV_PUNTO_VENTA_DEPOSITO")
                                               + llave)
                                         .value(0);
        if (deposito.isEmpty()) continue;
        // Each field goes to the row two places further: the bank, field 0, to row 2, and the
        // total, field 6, to row 8.
        Muestra_Codigo_Celda(DEPOSITO, deposito.value(0), c, 2);
        DEPOSITO->Asigna_Texto(c, 7, deposito.value(5));
        DEPOSITO->Asigna_Texto(c, 6, deposito.value(4));
        DEPOSITO->Asigna_Texto(c, 5, deposito.value(3));
        DEPOSITO->Asigna_Texto(c, 4, deposito.value(2).trimmed());
        DEPOSITO->Asigna_Texto(c, 8, deposito.value(6));
        // The accounts offered depend on the bank, so the bank is set first, the list is filled
        // next and the stored account is chosen last.
        Llena_Cuentas(c);
        Muestra_Codigo_Celda(DEPOSITO, deposito.value(1), c, 3);
    }
}

// ---------------------------------------------------------------------------------------------
// Remembered choices

QString parCUADRE_PV::Seccion_Moneda(int col) const { return windowTitle() + QLatin1Char('-') + Moneda_Columna(col); }

void parCUADRE_PV::LeeSettings()
{
    // The bank must be restored before Llena_Cuentas and the account after it; in another order
    // the saved account would not be among those offered.
    for (int c = 2; c <= DEPOSITO->MaxCols(); ++c) {
        const QString seccion = Seccion_Moneda(c);
        // A saved code that is no longer offered leaves the cell without a choice.
        Muestra_Codigo_Celda(DEPOSITO, Lee_Configuracion(seccion, QStringLiteral("BANCO")), c, 2);
        Llena_Cuentas(c);
        Muestra_Codigo_Celda(DEPOSITO, Lee_Configuracion(seccion, QStringLiteral("CTA")), c, 3);
        Muestra_Codigo_Celda(DEPOSITO, Lee_Configuracion(seccion, QStringLiteral("FORMATO")), c, 9);
    }
    // From here on only the consultation of past closings is prepared: the list to choose from and
    // the locked grids.
    if (d->modo != QLatin1String("I")) return;
    {
        // A combo box makes its first added item the current one. With its signals blocked,
        // filling the list sets off no reaction; only a later choice does.
        const QSignalBlocker bloqueo(CORRELATIVO);
        CORRELATIVO->clear();
        // The table has one row per currency, so without Distinct a closing with two currencies
        // would be listed twice.
        Agrega_SQL(QStringLiteral("Select Distinct CORRELATIVO_CUADRE"));
        Agrega_SQL(QStringLiteral("  From PV_PUNTO_VENTA_CUADRE"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA     = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL    = ") + Convierte_Texto_SQL(Sucursal_Actual()));
        Agrega_SQL(QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(Punto_Venta_Actual()));
        for (const QStringList& fila : Lee_Filas(QStringLiteral(" Order By CORRELATIVO_CUADRE Desc"))) CORRELATIVO->addItem(fila.value(0).trimmed());
        // Leaves the list without a choice, so no closing appears selected before the user picks
        // one.
        CORRELATIVO->setCurrentIndex(-1);
    }
    for (Grid* grid : {FISICO, DEPOSITO}) {
        grid->Bloquea(Bloque::Todo(), true);
        grid->setToolTip(QStringLiteral("Solo puede consultar la información"));
    }
}

void parCUADRE_PV::Form_Unload()
{
    Guarda_Posicion(this);
    // Saves under the same section and key names that LeeSettings reads; a name changed on one
    // side alone would lose the remembered choice.
    for (int c = 2; c <= DEPOSITO->MaxCols(); ++c) {
        const QString seccion = Seccion_Moneda(c);
        Guarda_Configuracion(seccion, QStringLiteral("BANCO"), Codigo_Celda(DEPOSITO, c, 2));
        Guarda_Configuracion(seccion, QStringLiteral("CTA"), Codigo_Celda(DEPOSITO, c, 3));
        Guarda_Configuracion(seccion, QStringLiteral("FORMATO"), Codigo_Celda(DEPOSITO, c, 9));
    }
}
