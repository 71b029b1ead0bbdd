#pragma once
// Printing of reports and documents: the report parameters, the one procedure that runs a
// template through the main window's report control, and the printing of an inventory movement.
#include <QString>
#include <QStringList>

// Formula assignments ("NAME=value") or stored-procedure parameters of the next report, from 0.
extern QStringList Parametros_Reporte;
// The largest size ever given to Dimensiona_Parametros: so many control slots are cleared before
// each report.
extern int Max_Parametros;

// Gives Parametros_Reporte the elements 0 to n, keeping those already there.
void Dimensiona_Parametros(int n);

// Runs the template Ruta_Reportes + reporte + ".rpt" with the selection formula, the window title,
// the destination ("P" preview, "I" printer, anything else leaves the control's), the connect text
// ("" the program's connection) and the kind ("V" passes Parametros_Reporte as formulas, any other
// as stored-procedure parameters). True when the report ran; a failure has been shown.
bool Ejecuta_Reporte(const QString& reporte, const QString& formula_seleccion, const QString& titulo,
                     const QString& destino, const QString& conexion, const QString& tipo);

// What the database lacks of what the template reads: "la tabla X" or "la columna X" ("una tabla",
// "una columna" when the server does not name it). Its query is only planned, on the program's
// connection, and nothing is shown. False when the template reads what the database has, or
// cannot be read (its printing then says why).
bool Falta_En_Base_Reporte(const QString& reporte, QString& falta);

// Before a document prints: the database's counting function (which answers false for a document
// without lines) called with the key's literals, outside any transaction (a printing that then
// fails, or a preview, counts too); refused with sin_detalle when it has no lines, and with the
// database's own message when it fails. True when the document may print.
bool Cuenta_Impresion(const QString& funcion, const QStringList& llave, const QString& sin_detalle);

// The movements (warehouse, movement type, number, as stored) that the authorisation of the goods
// receipt of the selected company with that branch, receipt type and number generated, in key
// order; none for a receipt not yet authorised. Read whole: each printing runs queries of its own.
QList<QStringList> Movimientos_Ingreso(const QString& sucursal, const QString& tipo_ingreso, const QString& numero);

// Prints the inventory movement of the selected company with that key and counts the printing.
void Imprime_Movimiento(const QString& bodega, const QString& tipo_movimiento, const QString& numero,
                        const QString& destino);
