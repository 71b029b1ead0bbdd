// How an order ends: made into an invoice of the series chosen above the list (numbered by the
// database, or under the number typed for a series that does not number itself), which is
// counted as printed and printed at once; or annulled with a reason, which frees its stock.
#include "sales/selFAC_PEDIDO.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Builds the invoice number and its label above the list. Both start hidden and Serie_Click
// decides when they show; it finds the label by its object name, so that name must stay the same
// in both places.
void selFAC_PEDIDO::Construye_Factura()
{
    NUM_FACTURA = new QLineEdit(this);
    NUM_FACTURA->setObjectName(QStringLiteral("NUM_FACTURA"));
    NUM_FACTURA->setAlignment(Qt::AlignRight);
    Opciones_Numero numero;
    numero.es_largo = true;
    // An empty field has to stay empty and not turn into 0, because Genera_Factura sends Null for
    // it.
    numero.conserva_vacio = true;
    Configura_Numero(NUM_FACTURA, numero);
    Limita_Largo(NUM_FACTURA, 10);
    auto* etiqueta = Nueva_Etiqueta(this, QStringLiteral("lblNUM_FACTURA"), QStringLiteral("# Factura "), NUM_FACTURA);
    Capa_Filtros()->addWidget(etiqueta);
    Capa_Filtros()->addWidget(NUM_FACTURA);
    NUM_FACTURA->setHidden(true);
    etiqueta->setHidden(true);
    // Connected last, since Serie_Click uses both the field and the label without testing them for
    // null.
    connect(SERIE, &QComboBox::currentIndexChanged, this, [this] { Serie_Click(); });
}

void selFAC_PEDIDO::Form_KeyDown(int& tecla, int shift)
{
    // The invoice number is typed with the keypad too: its digits must not go to the quantity.
    const bool teclado_numerico = (tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal;
    // Codes 96 to 105 are the keypad digits 0 to 9. Returning with the key untouched lets it reach
    // the field and keeps it from the base handler.
    if (teclado_numerico && QApplication::focusWidget() == NUM_FACTURA) return;
    if (Pestanas->currentIndex() == Pestana_Reserva() && Traduce_Tecla_Alt(tecla, shift) == QLatin1String("1")) {
        // Setting the key to 0 marks Alt+1 as used up; it is taken here, before the base sees it,
        // only on the reservation tab.
        tecla = 0;
        Consulta_Producto_Reserva();
        return;
    }
    DocumentoVenta::Form_KeyDown(tecla, shift);
}

void selFAC_PEDIDO::Serie_Click()
{
    // A number typed for the previous series must not be carried over to the new one.
    NUM_FACTURA->clear();
    const QString serie = Codigo_Serie_Elegida(SERIE);
    const QString tipo = Obtiene_Valor(QStringLiteral("Select TIPO_CORRELATIVO From GN_SERIE Where CODIGO_EMPRESA  = ") + Literal_Empresa()
                                       + QStringLiteral(" And CODIGO_SUCURSAL = ") + Literal_Sucursal()
                                       + QStringLiteral(" And CODIGO_SERIE    = ") + Convierte_Texto_SQL(serie))
                             .trimmed();
    // A series that does not number its invoices (or whose type cannot be read) needs the number.
    const bool manual = tipo != QLatin1String("A");
    NUM_FACTURA->setHidden(!manual);
    findChild<QLabel*>(QStringLiteral("lblNUM_FACTURA"))->setHidden(!manual);
    // The field takes the focus only when it is really on screen, so a series chosen while the
    // form is still hidden does not move it.
    if (manual && NUM_FACTURA->isVisible() && NUM_FACTURA->isEnabled()) NUM_FACTURA->setFocus();
    Guarda_Configuracion(Seccion(), QStringLiteral("SERIE_") + Sucursal_Actual().trimmed(), serie);
}

void selFAC_PEDIDO::Genera_Factura()
{
    const QString numero = NUMERO->text().trimmed();
    QString serie;
    // Every check that can refuse the invoice on this side comes before the question, so a
    // confirmed order goes straight to the database. Valida_Serie_Factura also fills serie, which
    // the rest of the method uses.
    if (!Valida_Serie_Factura(NUM_FACTURA, SERIE, serie) || !Serie_De_Oficina(SERIE)) return;
    if (!Reserva_Contado()) {
        Muestra_Error(QStringLiteral("Para los documentos con PAGO DE CONTADO, no se permite dejar productos reservados parcialmente. POR "
                                     "FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA"));
        return;
    }
    // Fetched before the invoice is made, so that a series without a template stops here and not
    // after the posting.
    const QString formato = Formato_Factura_Serie(serie);
    if (formato.isEmpty()) return;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de generar la factura correspondiente al pedido: ") + numero
                                 + QStringLiteral("?  Esta operación afecta múltiples módulos."),
                             false)
        != Boton_Si)
        return;
    const QString tecleado = NUM_FACTURA->text().trimmed();
    // The call is gathered in pieces and is complete only with the closing bracket passed to
    // Abre_Consulta. No return may be placed in between.
    Agrega_SQL(QStringLiteral("Select FA_Pedido_A_Factura("));
    Agrega_SQL(QStringLiteral("       p_codigo_empresa  => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("     , p_numero_pedido   => ") + Literal_Numero());
    Agrega_SQL(QStringLiteral("     , p_codigo_serie    => ") + Convierte_Texto_SQL(serie));
    // Null leaves the numbering to the database; a typed 1520 is sent as that number.
    Agrega_SQL(QStringLiteral("     , p_numero_factura  => ") + (tecleado.isEmpty() ? QStringLiteral("Null") : Convierte_Numero_SQL(tecleado)));
    const bool hecha = Abre_Consulta(QStringLiteral(")"));
    // The function answers with the number of the new invoice. A failed query and an empty answer
    // are both treated as no invoice made.
    const QString factura = hecha ? Resultado_BD().Texto(1).trimmed() : QString();
    if (factura.isEmpty()) {
        Muestra_Error(QStringLiteral("No se pudo generar la factura del pedido: ") + numero);
        return;
    }
    // Written out by hand because the form's own key is the order's, while this update is for the
    // invoice just made.
    const QString llave = QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ")
        + Literal_Sucursal() + QStringLiteral(" And CODIGO_SERIE    = ") + Convierte_Texto_SQL(serie)
        + QStringLiteral(" And NUMERO_FACTURA  = ") + Convierte_Numero_SQL(factura);
    // The invoice already exists at this point, so a failure here stops only the printing, and the
    // message sends the user to the invoice screen for it.
    if (!Ejecuta_SQL(QStringLiteral("Update FA_FACTURA_ENC Set CORR_IMPRESION = COALESCE(CORR_IMPRESION,0) + 1") + llave)) {
        Muestra_Error(QStringLiteral("NO se puede calcular el correlativo de impresión de la factura. INTENTE IMPRIMIR EL DOCUMENTO DESDE "
                                     "FACTURAS"));
        return;
    }
    // The array must be sized before it is filled. The values are the same SQL literals as in the
    // key above, in the same four parts that selFAC_FACTURA passes for this report.
    Dimensiona_Parametros(4);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Literal_Sucursal();
    Parametros_Reporte[2] = QStringLiteral("_serie=") + Convierte_Texto_SQL(serie);
    Parametros_Reporte[3] = QStringLiteral("_num_docto=") + Convierte_Numero_SQL(factura);
    Ejecuta_Reporte(formato, QString(), QStringLiteral("Factura legal"), QStringLiteral("I"), QString(), QStringLiteral("V"));
    Muestra_Aviso(QStringLiteral("Se generó correctamente la factura: ") + factura);
    // Emptied so that the next order is not invoiced under the number just used.
    NUM_FACTURA->clear();
    Refresca_Lista();
    // Selects the order, not the invoice. It is now F or R, and the "Facturado" filter lists both.
    if (Casilla(QStringLiteral("Facturado"))->isChecked()) Selecciona_Numero(numero);
}

void selFAC_PEDIDO::Anula_Doc()
{
    const QString numero = NUMERO->text().trimmed();
    QString motivo, observacion;
    // Nothing is sent to the database unless the question is accepted; motivo and observacion come
    // back filled through their references.
    if (!Pide_Anulacion(QStringLiteral("Está seguro de anular el pedido número: ") + numero
                            + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                        true, motivo, observacion))
        return;
    // The database removes the reservations and records the annulment together.
    Agrega_SQL(QStringLiteral("Select FA_Anula_Pedido(p_codigo_empresa => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("     , p_numero_pedido   => ") + Literal_Numero());
    Agrega_SQL(QStringLiteral("     , p_valor_motivo    => ") + Convierte_Texto_SQL(motivo));
    Agrega_SQL(QStringLiteral("     , p_obs_cancelacion => ") + Convierte_Rich_SQL(observacion));
    // The closing bracket completes the statement and runs it. On failure the list and the form
    // are left as they were.
    if (!Ejecuta_SQL(QStringLiteral(")"))) return;
    Refresca_Lista();
    Consulta_Registro();
    // The order is now X, so it is searched for in the list only if annulled orders are shown.
    if (Casilla(QStringLiteral("Anulado"))->isChecked()) Selecciona_Numero(numero);
}

void selFAC_PEDIDO::Habilitar()
{
    DocumentoVenta::Habilitar();
    // CODIGO_BODEGA is null until the reservation tab is built, and a call before that has nothing
    // there to enable.
    if (CODIGO_BODEGA) Habilita_Reserva();
}

bool selFAC_PEDIDO::eventFilter(QObject* objeto, QEvent* evento)
{
    // The reservation tab sees the event first; returning true ends its handling, so the base gets
    // only what the tab leaves.
    if (Filtro_Reserva(objeto, evento)) return true;
    return DocumentoVenta::eventFilter(objeto, evento);
}

void selFAC_PEDIDO::Form_Unload()
{
    // The column widths are stored while the grid is still there, before the base closes the form,
    // under a name of their own made from the form's name.
    Guarda_Anchos_Grid(RESERVA, objectName() + QStringLiteral("-Reserva"), true);
    DocumentoVenta::Form_Unload();
}
