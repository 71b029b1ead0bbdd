/*
 * Sets up the order screen on top of DocumentoVenta: its definition, its list columns, and the
 * rules that decide from an order's state and the user's rights what may be done with it. The
 * constructor adds the series, the invoice number and the reservation tab to what the base builds.
 * Opcion_Extra checks that there is a row, and for annulling also its state, before it hands over
 * to invoicing, annulling or printing. The state letters P, F, R and X tie the definition, the
 * list text and the button rules together.
 */
#include "sales/selFAC_PEDIDO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

DocumentoVenta::Definicion Definicion_Pedido()
{
    DocumentoVenta::Definicion def;
    def.palabra = QStringLiteral("PEDIDO");
    def.tabla = QStringLiteral("FA_PEDIDO");
    def.pestanas = QStringLiteral("FAC_PEDIDO");
    def.documento = QStringLiteral("pedido");
    def.articulo = QStringLiteral("el");
    def.estados = {QStringLiteral("P: Pedido"), QStringLiteral("F: Fact.TOTAL"), QStringLiteral("R: Fact.PARCIAL"), QStringLiteral("X: Anulado")};
    def.filtros = {{QStringLiteral("Pedido"), QStringLiteral("Pedido"), QStringLiteral("P"), QStringLiteral("Pedi"), QStringLiteral("1")},
                   {QStringLiteral("Facturado"), QStringLiteral("Facturado"), QStringLiteral("FR"), QStringLiteral("Fact"), QStringLiteral("0")},
                   {QStringLiteral("Anulado"), QStringLiteral("Anulado"), QStringLiteral("X"), QStringLiteral("Anul"), QStringLiteral("0")}};
    // The same letters are written out again in Derechos_Fila and Admite_Mantenimiento; the three
    // places have to agree.
    def.modificables = QStringLiteral("PR");
    def.no_disponible = QStringLiteral(", porque no está PEDIDO");
    def.motivo = QStringLiteral("SOLVT");
    def.elimina = true;
    def.numero_tecleado = false;
    def.correlativo = QStringLiteral("P");
    def.autorizacion = false;
    def.reserva = true;
    def.una_tarjeta = true;
    def.origen = QStringLiteral("NUMERO_COTIZACION");
    def.origen_titulo = QStringLiteral("# Cotización :");
    def.origen_lista = QStringLiteral("# Cotización");
    return def;
}

// Tells whether the state is one of the letters: "R" in "PR" is true, "X" is false. The empty
// state is excluded first because every text contains the empty one. It looks for the whole text,
// so "P: Pedido" would not be found in "PR" and must be cut to its letter beforehand.
bool Es(const QString& estado, const char* letras) { return !estado.isEmpty() && QLatin1String(letras).contains(estado); }

}  // namespace

selFAC_PEDIDO::selFAC_PEDIDO(QWidget* parent)
    : DocumentoVenta(QStringLiteral("selFAC_PEDIDO"), QStringLiteral("Pedidos"), Definicion_Pedido(), parent)
{
    Agrega_Opciones_Factura({QStringLiteral("(&i) Factura"), QStringLiteral("(&x) Anular"), QStringLiteral("Imp &Doc.")});
    // SERIE has to exist before Construye_Factura, which connects to its signal.
    SERIE = Agrega_Serie(QStringLiteral("SERIE"));
    Construye_Factura();
    Construye_Reserva();
}

selFAC_PEDIDO::~selFAC_PEDIDO() = default;

void selFAC_PEDIDO::Define_Sel()
{
    DocumentoVenta::Define_Sel();
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM4"));
    Asigna_Imagen_Boton(Opciones, 12, QStringLiteral("CUSTOM5"));
}

void selFAC_PEDIDO::Llena_Combos()
{
    DocumentoVenta::Llena_Combos();
    Llena_Series(SERIE);
    Llena_Reserva();
}

void selFAC_PEDIDO::Datos_seleccion()
{
    // The text must begin with the state letter, because Opcion_Extra allows annulling only when
    // the listed text starts with P.
    Define_Columnas_Lista(QStringLiteral("Case ESTADO_PEDIDO When 'P' Then 'P: Pedido' When 'F' Then 'F: Totalmente facturado' "
                                         "When 'R' Then 'R: Parcialmente facturado' Else 'X: Anulado' End"),
                          2025);
}

QStringList selFAC_PEDIDO::Tablas_Hijas() const
{
    return {QStringLiteral("FA_PEDIDO_RESERVA"), QStringLiteral("FA_PEDIDO_DET"),    QStringLiteral("FA_PEDIDO_NIT"),
            QStringLiteral("FA_PEDIDO_OBS"),     QStringLiteral("FA_PEDIDO_DESCUENTO"), QStringLiteral("FA_PEDIDO_CHEQUE"),
            QStringLiteral("FA_PEDIDO_TC"),      QStringLiteral("FA_PEDIDO_OTROS")};
}

void selFAC_PEDIDO::Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador)
{
    // Changing, deleting and annulling are the authoriser's or the operator's own orders'.
    const bool dueno = aut || (ope && creador);
    // The base version is not called, so these four buttons are decided here alone. For a partly
    // invoiced order (R) of a colleague, an operator gets only Factura; the creator also gets
    // Modificar, but Eliminar and Anular need state P.
    Boton_Barra(Opciones, QStringLiteral("Eliminar"))->setEnabled(Es(estado, "P") && dueno);
    Boton_Barra(Opciones, QStringLiteral("Modificar"))->setEnabled(Es(estado, "PR") && dueno);
    Boton_Barra(Opciones, QStringLiteral("Factura"))->setEnabled(Es(estado, "PR") && (aut || ope));
    Boton_Barra(Opciones, QStringLiteral("Anular"))->setEnabled(Es(estado, "P") && dueno);
}

bool selFAC_PEDIDO::Admite_Mantenimiento(const QString& estado, bool modificar) const
{
    // Refused for any state when modificar is false. The state is cut to its first letter so that
    // a longer text such as "R: Fact.PARCIAL" is recognised too.
    return modificar && Es(estado.left(1), "PR");
}

bool selFAC_PEDIDO::Pagos_Disponibles()
{
    // Payments wait for the reservation only on cash terms; Reserva_Contado is true at once for
    // the others.
    if (Reserva_Contado()) return true;
    Muestra_Aviso(QStringLiteral("Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el desgloce de "
                                 "pagos hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente reserva (ST)\"  PARA "
                                 "DETERMINAR CUAL ES EL QUE ESTA INCOMPLETO."));
    return false;
}

void selFAC_PEDIDO::Opcion_Extra(const QString& clave)
{
    if (clave == QLatin1String("Factura")) {
        if (!Hay_Registros(QStringLiteral("generar factura"))) return;
        // Loads the selected order into the form, from which Genera_Factura takes its number.
        Consulta_Registro();
        Genera_Factura();
    } else if (clave == QLatin1String("Anular")) {
        if (!Hay_Registros(QStringLiteral("anular"))) return;
        // Tested on the listed row as well as by the button: an order already partly invoiced (R)
        // cannot be annulled, although it can still be changed and invoiced.
        if (!Sub(Registros->Seleccionado(), Dato_Lista::Estado).startsWith(QLatin1Char('P'))) {
            Muestra_Error(QStringLiteral("Se detectó que el pedido no está disponible para: ANULAR, porque no está PEDIDO"));
            return;
        }
        Anula_Doc();
    } else if (clave == QLatin1String("Listado")) {
        if (!Hay_Registros(QStringLiteral("imprimir"))) return;
        Registros->setFocus();
        Imprime_Documento(QStringLiteral("FA_Pedido"), QStringLiteral("Pedido de mercadería"));
    }
}
