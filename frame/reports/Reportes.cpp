/*
 * Runs report templates and prepares what they need, with the parameter list and the report
 * control as state shared between calls. A caller sizes and fills Parametros_Reporte first;
 * Ejecuta_Reporte then copies it to the control, sets the rest of the control, runs the template
 * and shrinks the list again. The inventory printing goes through a database count before it
 * reaches Ejecuta_Reporte, so a refused document never touches the control. The check against the
 * database takes a separate path: it parses the template itself and works only on the error of its
 * query.
 */
#include "frame/reports/Reportes.h"

#include "frame/db/Conexion.h"
#include "frame/db/ErroresBD.h"
#include "frame/db/Literales.h"
#include "frame/reports/DatosReporte.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/PlantillaReporte.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/FormaPrincipal.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"

#include <QFileInfo>

QStringList Parametros_Reporte;
int Max_Parametros = 0;

// With n = 2 the list holds elements 0, 1 and 2, of which Ejecuta_Reporte passes 0 and 1; a
// negative n counts as 0 and leaves one element. New elements are null strings. Max_Parametros
// only grows, since the control may still hold values from the largest earlier report.
void Dimensiona_Parametros(int n)
{
    if (n < 0) n = 0;
    while (Parametros_Reporte.size() > n + 1) Parametros_Reporte.removeLast();
    while (Parametros_Reporte.size() < n + 1) Parametros_Reporte.append(QString());
    if (n > Max_Parametros) Max_Parametros = n;
}

namespace {

// Grows the list up to slot i before writing, so slots can be assigned in any order and gaps are
// filled with null strings.
void Asigna_Casilla(QStringList& casillas, int i, const QString& valor)
{
    while (casillas.size() <= i) casillas.append(QString());
    casillas[i] = valor;
}

}  // namespace

bool Ejecuta_Reporte(const QString& reporte, const QString& formula_seleccion, const QString& titulo,
                     const QString& destino, const QString& conexion, const QString& tipo)
{
    // Without a main window, or when it has no control, the program-wide control is used. Either
    // one outlives this call, so whatever is not set below keeps its value from the previous
    // report.
    ControlReporte* propio = Forma_Principal ? Forma_Principal->CReport() : nullptr;
    ControlReporte& control = propio ? *propio : Control_Reporte_Programa();
    // Both lists are cleared whatever the kind: a report run with "V" must not inherit
    // stored-procedure parameters from the one before, nor the other way round.
    for (int i = 0; i < Max_Parametros; ++i) {
        Asigna_Casilla(control.Formulas, i, QString());
        Asigna_Casilla(control.StoredProcParam, i, QString());
    }
    // The last element is never passed: callers size the array to one more than they fill.
    for (int i = 0; i + 1 < Parametros_Reporte.size(); ++i) {
        if (tipo == QLatin1String("V")) Asigna_Casilla(control.Formulas, i, Parametros_Reporte.at(i));
        else Asigna_Casilla(control.StoredProcParam, i, Parametros_Reporte.at(i));
    }
    control.DiscardSavedData = true;
    control.WindowTitle = titulo;
    control.SelectionFormula = formula_seleccion;
    if (destino == QLatin1String("P")) {
        control.Destination = Destino_Reporte::Ventana;
        control.WindowState = Qt::WindowMaximized;
    } else if (destino == QLatin1String("I")) {
        control.Destination = Destino_Reporte::Impresora;
    }
    // The program's connection is the default; the engine never carries the password in a text.
    control.Connect = conexion;
    const QString archivo = Ruta_Reportes + reporte + QStringLiteral(".rpt");
    // Checked before the control is given the new name, so a missing template is reported with its
    // full path and nothing is run.
    if (!QFileInfo::exists(archivo)) {
        Muestra_Error(QStringLiteral("No se puede localizar el archivo: ") + archivo
                      + QStringLiteral(" REVISE LA INFORMACION EN EL ARCHIVO INI."));
        return false;
    }
    control.ReportFileName = archivo;
    const bool corrio = control.Ejecuta();
    // An empty result is still a successful run: the notice is shown for a preview only, and the
    // function returns true.
    if (corrio && destino == QLatin1String("P") && control.RecordsRead == 0)
        Muestra_Aviso(QStringLiteral("No se encontró información para: ") + titulo.toUpper());
    // One element remains, and the last is never passed, so a following report that sets no
    // parameters gets none of these.
    Dimensiona_Parametros(0);
    return corrio;
}

// Writes falta only when it returns true; on false the caller's text stays as it was.
bool Falta_En_Base_Reporte(const QString& reporte, QString& falta)
{
    QString error;
    const auto plantilla = motor_reporte::PlantillaReporte::Lee(Ruta_Reportes + reporte + QStringLiteral(".rpt"), error);
    if (!plantilla) return false;
    Campos_Error rechazo;
    // An accepted query means nothing is missing; otherwise rechazo carries the SQLSTATE that the
    // lines below sort out. 42P01 is PostgreSQL's undefined table and 42703 its undefined column.
    if (Admite_Consulta(motor_reporte::DatosReporte().Consulta_Sin_Valores(*plantilla), rechazo)) return false;
    // Only what is missing: a parameter whose type the plan alone cannot tell is no fault of the template.
    const bool tabla = rechazo.estado == QLatin1String("42P01");
    if (!tabla && rechazo.estado != QLatin1String("42703")) return false;
    const QString nombre = Nombre_Faltante(rechazo);
    if (nombre.isEmpty()) falta = tabla ? QStringLiteral("una tabla") : QStringLiteral("una columna");
    else falta = (tabla ? QStringLiteral("la tabla ") : QStringLiteral("la columna ")) + nombre;
    return true;
}

// The entries of llave are joined into the call exactly as given, so they must already be SQL
// literals: {'E1', '01'} becomes F('E1', '01'). A null answer from the function falls to ELSE and
// counts as 0. Any result other than 0 or 1 returns false without showing sin_detalle.
bool Cuenta_Impresion(const QString& funcion, const QStringList& llave, const QString& sin_detalle)
{
    // The count is the database's: whoever may print counts, without the document's write grants.
    const QString contada = Obtiene_Valor(QStringLiteral("Select CASE WHEN ") + funcion + QLatin1Char('(')
                                              + llave.join(QStringLiteral(", ")) + QStringLiteral(") THEN 1 ELSE 0 END"),
                                          true);
    if (contada == QLatin1String("0")) Muestra_Error(sin_detalle);
    return contada == QLatin1String("1");
}

QList<QStringList> Movimientos_Ingreso(const QString& sucursal, const QString& tipo_ingreso, const QString& numero)
{
    Agrega_SQL(QStringLiteral("Select CODIGO_BODEGA"));
    Agrega_SQL(QStringLiteral("     , CODIGO_TIPO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("     , NUMERO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("  From IN_INGRESO_REFERENCIA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA      = ") + Convierte_Texto_SQL(Empresa_Actual()));
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL     = ") + Convierte_Texto_SQL(sucursal));
    Agrega_SQL(QStringLiteral("   And CODIGO_TIPO_INGRESO = ") + Convierte_Texto_SQL(tipo_ingreso));
    Agrega_SQL(QStringLiteral("   And NUMERO_INGRESO      = ") + Convierte_Numero_SQL(numero));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO"));
    QList<QStringList> movimientos;
    // A query that cannot be opened gives the same empty list as a receipt without movements, so
    // the caller cannot tell them apart from the result.
    if (!Abre_Consulta(QString())) return movimientos;
    // The codes keep their blank padding.
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        movimientos.append({Resultado_BD().Texto(1), Resultado_BD().Texto(2), Resultado_BD().Texto(3)});
    return movimientos;
}

void Imprime_Movimiento(const QString& bodega, const QString& tipo_movimiento, const QString& numero,
                        const QString& destino)
{
    const QString empresa = Empresa_Actual();
    // Each literal is written once, so a refused value is reported once.
    const QString l_empresa = Convierte_Texto_SQL(empresa);
    const QString l_bodega = Convierte_Texto_SQL(bodega);
    const QString l_tipo = Convierte_Texto_SQL(tipo_movimiento);
    const QString l_numero = Convierte_Numero_SQL(numero);
    // The count comes first because a false answer, whether for no lines or for a failure, must
    // end the printing here.
    if (!Cuenta_Impresion(QStringLiteral("IN_Cuenta_Impresion_Movimiento"), {l_empresa, l_bodega, l_tipo, l_numero},
                          QStringLiteral("Se detectó que el movimiento a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL "
                                         "MOVIMIENTO SIN DETALLE DE PRODUCTOS")))
        return;
    // Built from the same literals as the count, so the document counted and the one selected for
    // printing share one key.
    const QString formula = QStringLiteral("{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = ") + l_empresa
        + QStringLiteral(" And {IN_MOVIMIENTO_ENC.CODIGO_BODEGA}          = ") + l_bodega
        + QStringLiteral(" And {IN_MOVIMIENTO_ENC.CODIGO_TIPO_MOVIMIENTO} = ") + l_tipo
        + QStringLiteral(" And {IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO}      = ") + l_numero;
    Ejecuta_Reporte(QStringLiteral("IN_Movimiento_ES"), formula, QStringLiteral("Impresión de movimientos de mercadería"),
                    destino, QString(), QStringLiteral("V"));
}
