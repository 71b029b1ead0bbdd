/*
 * Runs the invoice screen on top of DocumentoVenta: the definition and the overrides give the base
 * its tables, states, filters and key, and the invoice's own actions are added here. The chosen
 * series is part of the document's key, so it narrows the list, is remembered per branch and is
 * checked before an invoice is added, saved or posted. Opcion_Extra leads the extra buttons to
 * posting, annulling or printing. After a posting or an annulment the list is refreshed, and the
 * invoice is picked again if the filter for its new state is ticked.
 */
#include "sales/selFAC_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>

namespace {

DocumentoVenta::Definicion Definicion_Factura()
{
    DocumentoVenta::Definicion def;
    def.palabra = QStringLiteral("FACTURA");
    def.tabla = QStringLiteral("FA_FACTURA");
    def.pestanas = QStringLiteral("FAC_FACTURA");
    def.documento = QStringLiteral("factura");
    def.articulo = QStringLiteral("la");
    def.no_disponible = QStringLiteral(", porque no está pendiente");
    def.motivo = QStringLiteral("ANFAC");
    def.lineas_juntas = true;
    def.origen = QStringLiteral("NUMERO_PEDIDO");
    def.origen_titulo = QStringLiteral("Pedido que originó :");
    def.origen_tabla = QStringLiteral("FA_PEDIDO_FACTURA");
    // Each text starts with the letter held in ESTADO_FACTURA. Datos_seleccion, Derechos_Fila,
    // Opcion_Extra and Formato_Factura rely on the same letters, so a changed letter has to reach
    // them too.
    def.estados = {QStringLiteral("P: Pendiente"), QStringLiteral("F: Facturada"), QStringLiteral("X: Anulada")};
    // The first text of a filter is the name given to Casilla: Genera_Factura asks for "Facturado"
    // and Anula_Doc for "Anulado", so a filter renamed here must be renamed there.
    def.filtros = {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), QStringLiteral("P"), QStringLiteral("Pend"), QStringLiteral("1")},
                   {QStringLiteral("Facturado"), QStringLiteral("Facturadas"), QStringLiteral("F"), QStringLiteral("Fact"), QStringLiteral("0")},
                   {QStringLiteral("Anulado"), QStringLiteral("Anuladas"), QStringLiteral("X"), QStringLiteral("Anul"), QStringLiteral("0")}};
    return def;
}

}  // namespace

selFAC_FACTURA::selFAC_FACTURA(QWidget* parent)
    : DocumentoVenta(QStringLiteral("selFAC_FACTURA"), QStringLiteral("Facturas"), Definicion_Factura(), parent)
{
    Agrega_Opciones_Factura({QStringLiteral("Factura"), QStringLiteral("Anular"), QStringLiteral("Listado")});
    CODIGO_SERIE = Agrega_Serie(QStringLiteral("CODIGO_SERIE"));
    // Connected only after Agrega_Serie has returned the combo, because Serie_Click uses
    // CODIGO_SERIE without testing it for null.
    connect(CODIGO_SERIE, &QComboBox::currentIndexChanged, this, [this] { Serie_Click(); });
}

selFAC_FACTURA::~selFAC_FACTURA() = default;

// With no item chosen currentIndex is -1 and the result is an empty string, the case that
// Valida_Propios and Genera_Factura refuse.
QString selFAC_FACTURA::Codigo_Serie() const
{
    return CODIGO_SERIE->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_SERIE->currentText());
}

void selFAC_FACTURA::Define_Sel()
{
    DocumentoVenta::Define_Sel();
    // These pictures go by the button's position in the bar, not by its key, so they must follow
    // any change in the order of the buttons.
    Asigna_Imagen_Boton(Opciones, 10, QStringLiteral("CUSTOM4"));
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM6"));
}

void selFAC_FACTURA::Datos_seleccion()
{
    // Else shows every state other than P and F, a null one included, as annulled. The letter must
    // stay in front, since Opcion_Extra tests whether the listed text starts with X.
    Define_Columnas_Lista(QStringLiteral("Case ESTADO_FACTURA When 'P' Then 'P: Pendiente' When 'F' Then 'F: Facturada' Else 'X: Anulada' End"),
                          1180);
}

QString selFAC_FACTURA::Cond_seleccion()
{
    return Condicion_Lista(QStringLiteral(" And FA_FACTURA_ENC.CODIGO_SERIE    = ") + Convierte_Texto_SQL(Codigo_Serie()));
}

void selFAC_FACTURA::Llena_Combos()
{
    DocumentoVenta::Llena_Combos();
    Llena_Series(CODIGO_SERIE);
}

void selFAC_FACTURA::Opciones_ButtonClick(const QString& clave)
{
    // The tests run left to right: the series is questioned only for an Agregar whose button is
    // enabled, and every other click goes straight to the base.
    if (clave == QLatin1String("Agregar") && Boton_Barra(Opciones, clave)->isEnabled() && !Serie_De_Oficina(CODIGO_SERIE)) return;
    DocumentoVenta::Opciones_ButtonClick(clave);
}

void selFAC_FACTURA::Serie_Click()
{
    const QString sucursal = Sucursal_Actual().trimmed();
    // The invoice being added stays in the series it was begun in: a till's is only listed.
    if (Modo_Forma == 1 && CODIGO_SERIE->isVisible() && !Serie_De_Oficina(CODIGO_SERIE)) {
        // Without the blocker, putting the old series back would emit currentIndexChanged and
        // enter Serie_Click again.
        const QSignalBlocker bloqueo(CODIGO_SERIE);
        // The setting still holds the previous choice, because it is written only further down.
        // With "A" stored and a till's "T" picked while adding, the combo goes back to "A"; the
        // combo's tag serves when nothing is stored.
        Selecciona_Codigo(CODIGO_SERIE, Lee_Configuracion(Seccion(), QStringLiteral("SERIE_") + sucursal, Tag(CODIGO_SERIE)));
        return;
    }
    Guarda_Configuracion(Seccion(), QStringLiteral("SERIE_") + sucursal, Codigo_Serie());
    // A change made while the combo is not visible is stored but does not reread the list.
    if (CODIGO_SERIE->isVisible()) ActualizaLista();
}

QList<QPair<QString, QString>> selFAC_FACTURA::Llave_Propia() const
{
    // The order matters: Formato_Factura takes the series and the number from positions 2 and 3 of
    // Llave_Documento, behind company and branch. The column names also become the parameter names
    // of the database functions.
    return {{QStringLiteral("CODIGO_SERIE"), Convierte_Texto_SQL(Codigo_Serie())}, {QStringLiteral("NUMERO_FACTURA"), Literal_Numero()}};
}

QStringList selFAC_FACTURA::Tablas_Hijas() const
{
    return {QStringLiteral("FA_FACTURA_DET"),       QStringLiteral("FA_FACTURA_NIT"), QStringLiteral("FA_FACTURA_OBS"),
            QStringLiteral("FA_FACTURA_DESCUENTO"), QStringLiteral("FA_FACTURA_CHEQUE"), QStringLiteral("FA_FACTURA_TC"),
            QStringLiteral("FA_FACTURA_OTROS")};
}

bool selFAC_FACTURA::Valida_Propios()
{
    // A missing series stops the save in every mode; the test for a till's series further down
    // applies only while adding (Modo_Forma 1).
    if (Codigo_Serie().isEmpty()) {
        QApplication::beep();
        CODIGO_SERIE->setFocus();
        Muestra_Error(QStringLiteral("No puede agregar facturas hasta que defina la serie de las facturas"));
        return false;
    }
    // A series handed to a till while the invoice was being typed.
    return Modo_Forma != 1 || Serie_De_Oficina(CODIGO_SERIE);
}

void selFAC_FACTURA::Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador)
{
    DocumentoVenta::Derechos_Fila(estado, aut, ope, creador);
    Boton_Barra(Opciones, QStringLiteral("Factura"))->setEnabled(estado == QLatin1String("P") && (aut || ope));
    // Annulling is open to pending and posted invoices alike, but an operator needs to be the
    // creator. An operator looking at a colleague's P invoice can therefore post it but not annul
    // it.
    Boton_Barra(Opciones, QStringLiteral("Anular"))->setEnabled(estado != QLatin1String("X") && (aut || (ope && creador)));
}

void selFAC_FACTURA::Opcion_Extra(const QString& clave)
{
    const bool vacia = Registros->Total_Filas() == 0;
    if (clave == QLatin1String("Factura")) {
        if (vacia) {
            Muestra_Aviso(QStringLiteral("No existen registros para generar factura"));
            return;
        }
        // Genera_Factura takes the number from the form and not from the list, so the selected row
        // has to be loaded first.
        Consulta_Registro();
        Genera_Factura();
    } else if (clave == QLatin1String("Anular")) {
        if (vacia) {
            Muestra_Aviso(QStringLiteral("No existen registros para anular"));
            return;
        }
        if (Sub(Registros->Seleccionado(), Dato_Lista::Estado).startsWith(QLatin1Char('X'))) {
            Muestra_Error(QStringLiteral("Se detectó que la factura no está disponible para: ANULAR, porque ya está anulada"));
            return;
        }
        Anula_Doc();
    } else if (clave == QLatin1String("Listado")) {
        if (vacia) {
            Muestra_Aviso(QStringLiteral("No existen registros para imprimir"));
            return;
        }
        Registros->setFocus();
        Formato_Factura(QStringLiteral("P"));
    }
}

QString selFAC_FACTURA::Formato_Serie() { return Formato_Factura_Serie(Codigo_Serie()); }

void selFAC_FACTURA::Genera_Factura()
{
    const QString numero = NUMERO->text().trimmed();
    if (Codigo_Serie().isEmpty()) {
        Muestra_Error(QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA."));
        CODIGO_SERIE->setFocus();
        return;
    }
    // The template is looked up before the question is asked, so an invoice that could not be
    // printed is not posted. Formato_Serie has already shown its message when it returns "".
    if (!Serie_De_Oficina(CODIGO_SERIE) || Formato_Serie().isEmpty()) return;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de generar la factura: ") + numero
                                 + QStringLiteral("?  Esta operación afecta múltiples módulos."),
                             false)
        != Boton_Si)
        return;
    QStringList p;
    // Turns each key column into a named argument: CODIGO_SERIE with the literal 'A' becomes
    // p_codigo_serie => 'A'. The values are already SQL literals and must not be quoted again.
    for (const auto& [columna, literal] : Llave_Documento()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    if (!Ejecuta_SQL(QStringLiteral("Select FA_Facturacion(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) {
        Muestra_Error(QStringLiteral("No se pudo generar la factura: ") + numero);
        return;
    }
    // Printed after the posting, because Formato_Factura accepts only state F, and before the list
    // is refreshed, while the form still holds this invoice.
    Formato_Factura(QStringLiteral("I"));
    Muestra_Aviso(QStringLiteral("Se generó correctamente la factura: ") + numero);
    Refresca_Lista();
    // The invoice has moved from P to F, so it can be found in the list only when the posted ones
    // are shown.
    if (Casilla(QStringLiteral("Facturado"))->isChecked()) Selecciona_Numero(numero);
}

void selFAC_FACTURA::Formato_Factura(const QString& destino)
{
    // Agrega_SQL gathers the statement piece by piece and the call with an empty text runs it.
    // Nothing may leave the method between the first piece and that call.
    Agrega_SQL(QStringLiteral("Select 1 from FA_FACTURA_ENC"));
    Agrega_Condicion();
    Agrega_SQL(QStringLiteral("   And ESTADO_FACTURA  = 'F'"));
    if (!Existen_Registros(QString())) {
        Muestra_Error(QStringLiteral("Se detectó que la factura no esta FACTURADA por lo que no podrá emitir la impresión o reimpresión del "
                                     "documento."));
        return;
    }
    // Looked up before the counter is raised, so an invoice without a template is not counted as
    // printed.
    const QString formato = Formato_Serie();
    if (formato.isEmpty()) return;
    Agrega_SQL(QStringLiteral("Update FA_FACTURA_ENC"));
    // A null counter counts as 0, so the first printing stores 1 and a stored 3 becomes 4. If the
    // update fails, nothing is printed.
    Agrega_SQL(QStringLiteral("   Set CORR_IMPRESION  = COALESCE(CORR_IMPRESION,0) + 1"));
    Agrega_Condicion();
    if (!Ejecuta_SQL(QString())) return;
    const auto llave = Llave_Documento();
    // Parametros_Reporte is shared with the report module and has to be sized before its four
    // entries are written.
    Dimensiona_Parametros(4);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + llave[0].second;
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + llave[1].second;
    Parametros_Reporte[2] = QStringLiteral("_serie=") + llave[2].second;
    Parametros_Reporte[3] = QStringLiteral("_num_docto=") + llave[3].second;
    Ejecuta_Reporte(formato, QString(), QStringLiteral("Factura legal"), destino, QString(), QStringLiteral("V"));
}

void selFAC_FACTURA::Anula_Doc()
{
    const QString numero = NUMERO->text().trimmed();
    QString motivo, observacion;
    // Pide_Anulacion fills motivo and observacion; when it returns false nothing has been changed.
    if (!Pide_Anulacion(QStringLiteral("Está seguro de anular la factura número: ") + numero
                            + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                        false, motivo, observacion))
        return;
    QStringList p;
    for (const auto& [columna, literal] : Llave_Documento()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    p << QStringLiteral("p_valor_motivo => ") + Convierte_Texto_SQL(motivo)
      << QStringLiteral("p_obs_cancelacion => ") + Convierte_Texto_SQL(observacion);
    if (!Ejecuta_SQL(QStringLiteral("Select FA_Anula_Factura(") + p.join(QStringLiteral(", ")) + QLatin1Char(')'))) return;
    Refresca_Lista();
    Consulta_Registro();
    // Once annulled, the invoice is listed only under the "Anulado" filter, so it is looked for
    // only when that box is ticked.
    if (Casilla(QStringLiteral("Anulado"))->isChecked()) Selecciona_Numero(numero);
}
