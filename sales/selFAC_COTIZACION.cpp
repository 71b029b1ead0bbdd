/*
 * Adapts the shared sales document form to quotations and adds three options of its own: turning a
 * quotation into an order, annulling it and printing it. Definicion_Cotizacion gives the base
 * class its tables, states and captions, and the Leyendas methods then rearrange widgets the base
 * class has already built, finding them by object name. A quotation can be worked on while its
 * state is C. The buttons and Cotizada test that on the list, which may be out of date, so the
 * conversion and the annulment leave the final decision to the database and refresh the list
 * afterwards.
 */
#include "sales/selFAC_COTIZACION.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "sales/LineasVenta.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include <utility>

namespace {

// The settings by which the shared form becomes a quotation form; it is passed to the base
// constructor, so it must not depend on the object being built.
DocumentoVenta::Definicion Definicion_Cotizacion()
{
    DocumentoVenta::Definicion def;
    def.palabra = QStringLiteral("COTIZACION");
    def.tabla = QStringLiteral("FA_COTIZACION");
    def.pestanas = QStringLiteral("FAC_COTIZA");
    def.documento = QStringLiteral("cotización");
    def.articulo = QStringLiteral("la");
    // The first letter of each text is the state as stored in the database; Cotizado tests just
    // that letter.
    def.estados = {QStringLiteral("C: Cotizado"), QStringLiteral("P: Pedido"), QStringLiteral("X: Anulado")};
    def.filtros = {{QStringLiteral("Cotizado"), QStringLiteral("Cotizado"), QStringLiteral("C"), QStringLiteral("Coti"), QStringLiteral("1")},
                   {QStringLiteral("Pedido"), QStringLiteral("Pedido"), QStringLiteral("P"), QStringLiteral("Pedi"), QStringLiteral("0")},
                   {QStringLiteral("Anulado"), QStringLiteral("Anulado"), QStringLiteral("X"), QStringLiteral("Anul"), QStringLiteral("0")}};
    // Changing and deleting are both limited to state C, in line with Derechos_Fila and
    // Admite_Mantenimiento.
    def.modificables = QStringLiteral("C");
    def.eliminables = QStringLiteral("C");
    def.no_disponible = QStringLiteral(", porque no está COTIZADA");
    def.motivo = QStringLiteral("SOLVT");
    def.elimina = true;
    def.numero_tecleado = false;
    def.correlativo = QStringLiteral("C");
    def.autorizacion = false;
    def.pagos = false;
    def.linea_correlativo = false;
    def.producto_titulo = QStringLiteral("Producto a incluir en cotización :");
    // The shared origin field points the other way here: it shows the order made from the
    // quotation, not a document the quotation came from.
    def.origen = QStringLiteral("NUMERO_PEDIDO");
    def.origen_titulo = QStringLiteral("Pedido generado :");
    def.origen_lista = QStringLiteral("# Pedido");
    def.fecha_titulo = QStringLiteral("Fecha transacción :");
    def.leyendas_arriba = true;
    return def;
}

// Takes the bare code "C" as well as a list text such as "C: Cotizada". An empty state counts as
// not quoted.
bool Cotizado(const QString& estado) { return estado.startsWith(QLatin1Char('C')); }

}  // namespace

selFAC_COTIZACION::selFAC_COTIZACION(QWidget* parent)
    : DocumentoVenta(QStringLiteral("selFAC_COTIZACION"), QStringLiteral("Cotizaciones"), Definicion_Cotizacion(), parent)
{
    // Pedido and Anular wait for a quotation whose state and rights open them.
    Agrega_Opcion(QStringLiteral("Pedido"), QStringLiteral("Ped&ido"), QStringLiteral("I"))->setEnabled(false);
    Agrega_Opcion(QStringLiteral("Anular"), QStringLiteral("(&x) Anular"), QStringLiteral("X"))->setEnabled(false);
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Imp &Doc."), QStringLiteral("D"));
    // The quotation's own words on the shared layout.
    const std::pair<const char*, const char*> leyendas[] = {
        {"lblNOMBRE_FACTURA", "Nombre a imprimir en factura :"},
        {"lblDIRECCION_FACTURA", "Dirección a imprimir en factura :"},
        {"lblDISPOSITIVO", "Información del descuento a través de dispositivo"},
        {"lblCANCELACION", "Cancelación :"},
        {"lblVALOR_MOTIVO", "Motivo de cancelación :"},
        {"lblOBS_CANCELACION", "Observaciones en cancelación :"}};
    // Labels are looked up by object name; one the layout does not have is skipped. fromUtf8 keeps
    // the accents of the captions.
    for (const auto& [nombre, leyenda] : leyendas)
        if (auto* etiqueta = findChild<QLabel*>(QLatin1String(nombre))) etiqueta->setText(QString::fromUtf8(leyenda));
    Leyendas_Lineas();
    Leyendas_Auditoria();
    Leyendas_Totales();
}

void selFAC_COTIZACION::Leyendas_Lineas()
{
    if (auto* nota = Lineas->findChild<QLabel*>(QStringLiteral("lblNota"))) nota->setText(QStringLiteral("** Shift+Del = Elimina línea"));
    // A quotation moves no stock: it has no movements to consult, only its products.
    for (QAction* boton : Lineas->CONPROD->actions())
        if (Clave_Boton(boton) != QLatin1String("Producto")) Lineas->CONPROD->removeAction(boton);
}

void selFAC_COTIZACION::Leyendas_Auditoria()
{
    // Creation and cancellation in columns, their date and user in rows.
    auto* pagina = findChild<QWidget*>(QStringLiteral("Pagina3"));
    // Without the page or its grid nothing is moved and the shared layout stays as it was.
    QGridLayout* g = pagina ? pagina->findChild<QGridLayout*>() : nullptr;
    if (!g) return;
    // The place in this table is the target cell: FECHA_CANCELO at [1][2] goes to row 1, column 2.
    // An empty name leaves the cell free, and a null caption marks a value label whose text must
    // not be overwritten.
    const std::pair<const char*, const char*> celdas[][3] = {
        {{"", ""}, {"lblCREACION", "Creación"}, {"lblCANCELACION", "Cancelación"}},
        {{"lblFECHA", "Fecha "}, {"FECHA_CREACION", nullptr}, {"FECHA_CANCELO", nullptr}},
        {{"lblUSUARIO", "Usuario "}, {"USUARIO_CREACION", nullptr}, {"USUARIO_CANCELO", nullptr}}};
    // Quotations have no authorisation step, so its three labels give up their cells. removeWidget
    // does not delete them; they remain children of the page.
    for (const char* fuera : {"lblAUTORIZACION", "FECHA_AUTORIZACION", "USUARIO_AUTORIZACION"})
        if (auto* w = pagina->findChild<QLabel*>(QLatin1String(fuera))) g->removeWidget(w);
    for (int fila = 0; fila < 3; ++fila)
        for (int columna = 0; columna < 3; ++columna) {
            const auto& [nombre, leyenda] = celdas[fila][columna];
            auto* w = *nombre ? pagina->findChild<QLabel*>(QLatin1String(nombre)) : nullptr;
            if (!w) continue;
            // Taken from its old cell before being placed in the new one. A cell may hold two
            // labels for a moment, until the loop reaches the one that was there.
            g->removeWidget(w);
            g->addWidget(w, fila, columna);
            if (leyenda) w->setText(QString::fromUtf8(leyenda));
        }
    // The two value columns share the spare width equally, and the captions keep their natural
    // width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
}

void selFAC_COTIZACION::Leyendas_Totales()
{
    auto* monedas = findChild<PanelMonedas*>(QStringLiteral("Monedas"));
    auto* descuentos = findChild<QWidget*>(QStringLiteral("Descuentos"));
    // Both panels are needed below, so the captions stay unchanged if either is absent.
    if (!monedas || !descuentos) return;
    for (const auto& [nombre, signo] : {std::pair{"SIGNO0", "(+)"}, std::pair{"SIGNO1", " ="}})
        if (auto* lbl = descuentos->findChild<QLabel*>(QLatin1String(nombre))) lbl->setText(QLatin1String(signo));
    // The device's caption with two rules from its end to the tab's right edge.
    auto* g2 = qobject_cast<QGridLayout*>(descuentos->layout());
    auto* dispositivo = descuentos->findChild<QLabel*>(QStringLiteral("lblDISPOSITIVO"));
    // indexOf is -1 when the caption is not placed directly in this grid; its position could not
    // be read then, and the rules are left out.
    if (g2 && dispositivo && g2->indexOf(dispositivo) >= 0) {
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        // Read before removeWidget, because the row is lost once the caption leaves the grid.
        g2->getItemPosition(g2->indexOf(dispositivo), &fila, &columna, &filas, &columnas);
        g2->removeWidget(dispositivo);
        auto* titulo = new QHBoxLayout;
        titulo->addWidget(dispositivo);
        auto* reglas = new QVBoxLayout;
        reglas->setSpacing(0);
        for (const auto& [nombre, tono] : {std::pair{"Linea_Arriba", QPalette::Dark}, std::pair{"Linea_Abajo", QPalette::Light}}) {
            auto* regla = new QFrame(descuentos);
            regla->setObjectName(QLatin1String(nombre));
            regla->setFrameStyle(QFrame::HLine | QFrame::Plain);
            // A plain line is drawn in the foreground colour, so the dark role above and the light
            // one below, with no spacing, look like a single engraved rule.
            regla->setForegroundRole(tono);
            reglas->addWidget(regla);
        }
        // The stretch of 1 gives the rules all the width the caption does not use.
        titulo->addLayout(reglas, 1);
        // Spans every column of the caption's old row, so that the rules reach the right edge.
        g2->addLayout(titulo, fila, 0, 1, g2->columnCount());
    }
    // Five captions for six amounts: the sixth is the total, whose text depends on the panel. That
    // is why the loop below tests k < 5 before indexing.
    static const char* const conceptos[] = {"Valor mercadería ", "Desc. Producto ", "Desc. Cliente ", "Sub - Total ", "I.V.A.          % "};
    static const char* const signos[] = {"", "(-)", "(-)", "(=)", "(+)", "(=)"};
    // Three currency panels with up to six amounts each; amounts a panel does not have are null
    // and skipped.
    for (int m = 0; m < 3; ++m) {
        auto* g = qobject_cast<QGridLayout*>(monedas->marco[m]->layout());
        for (int k = 0; k < 6; ++k) {
            QLabel* valor = monedas->montos[m][k];
            if (!valor) continue;
            // Each caption is named after its amount with "lbl" in front, which ties the two
            // together without a table.
            if (auto* lbl = monedas->findChild<QLabel*>(QStringLiteral("lbl") + valor->objectName()))
                lbl->setText(k < 5 ? QString::fromUtf8(conceptos[k]) : QString::fromUtf8(m == 1 ? "TOTAL Cliente " : "TOTAL Dólares "));
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            // The first amount has an empty sign and gets no label. For k = 1 the sign is "(-)",
            // placed on the row of its amount.
            if (!g || !*signos[k]) continue;
            g->getItemPosition(g->indexOf(valor), &fila, &columna, &filas, &columnas);
            auto* signo = new QLabel(QLatin1String(signos[k]), monedas->marco[m]);
            signo->setObjectName(QStringLiteral("SIGNO_") + valor->objectName());
            // The row is the amount's own, whatever the grid's order; column 3 is where all the
            // signs line up.
            g->addWidget(signo, fila, 3);
        }
    }
    // The %1 is replaced by the name of the rate. By this rule, at 7.90 an amount of 10 in the
    // panel's currency is 79 in the base currency.
    const QString ejemplo = QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * %1 = Valor en moneda base");
    const QString ayudas[] = {ejemplo.arg(QStringLiteral("Tasa de cambio")), ejemplo.arg(QStringLiteral("Tasa referencia")),
                              QStringLiteral("Tasa para convertir moneda del documento a monenda cliente; Forma de cálculo: Tasa Documento / Tasa Cliente"),
                              ejemplo.arg(QStringLiteral("Tasa referencia")),
                              QStringLiteral("Tasa para convertir moneda del documento a monenda dólar; Forma de cálculo: Tasa Documento / Tasa Dólar")};
    // The five texts match the five Tip entries by position; an entry that is null gets none.
    for (int i = 0; i < 5; ++i)
        if (monedas->Tip[i]) monedas->Tip[i]->setToolTip(ayudas[i]);
}

selFAC_COTIZACION::~selFAC_COTIZACION() = default;

void selFAC_COTIZACION::Define_Sel()
{
    // The base class prepares the grid first. The loop that follows counts columns from 1 as the
    // grid does, while headerData counts from 0, hence c - 1. The column is hidden, not removed,
    // so the numbers of the others do not shift.
    DocumentoVenta::Define_Sel();
    // A quotation's lines have nothing taken back of them.
    for (int c = 1; c <= Lineas->DETALLE->columnCount(); ++c)
        if (Lineas->DETALLE->model()->headerData(c - 1, Qt::Horizontal).toString() == QLatin1String("Cant.ST Devuelto"))
            Lineas->DETALLE->Oculta_Columna(c, true);
    // Buttons are addressed here by position, not by key: options added or removed ahead of them
    // would move the images to other buttons.
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM2"));
    Asigna_Imagen_Boton(Opciones, 12, QStringLiteral("CUSTOM3"));
}

void selFAC_COTIZACION::Datos_seleccion()
{
    // The texts must go on starting with the state letter, since Cotizada decides by the first
    // character of the list's state column. Any state other than C or P is shown as annulled.
    Define_Columnas_Lista(QStringLiteral("Case ESTADO_COTIZACION When 'C' Then 'C: Cotizada' When 'P' Then 'P: Pedido' Else 'X: Anulado' End"),
                          1180);
}

QStringList selFAC_COTIZACION::Tablas_Hijas() const
{
    // The detail tables of a quotation; its heading is in FA_COTIZACION_ENC, which Anula_Doc
    // updates.
    return {QStringLiteral("FA_COTIZACION_DET"), QStringLiteral("FA_COTIZACION_NIT"), QStringLiteral("FA_COTIZACION_OBS"),
            QStringLiteral("FA_COTIZACION_DESCUENTO")};
}

void selFAC_COTIZACION::Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador)
{
    // Changing, deleting and annulling are the authoriser's or the operator's own quotations';
    // only a quoted quotation is offered for an order.
    const bool dueno = Cotizado(estado) && (aut || (ope && creador));
    for (const char* clave : {"Eliminar", "Modificar", "Anular"}) Boton_Barra(Opciones, QLatin1String(clave))->setEnabled(dueno);
    Boton_Barra(Opciones, QStringLiteral("Pedido"))->setEnabled(Cotizado(estado) && (aut || ope));
}

bool selFAC_COTIZACION::Admite_Mantenimiento(const QString& estado, bool modificar) const
{
    // With modificar false the answer is no, whatever the state.
    return modificar && Cotizado(estado);
}

bool selFAC_COTIZACION::Cotizada(const QString& clave)
{
    // Reads the state shown in the selected row without asking the database, so it is a first
    // check; the statements that convert or annul test the state again.
    if (Cotizado(Sub(Registros->Seleccionado(), Dato_Lista::Estado))) return true;
    Muestra_Error(QStringLiteral("Se detectó que la cotización no está disponible para: ") + clave.toUpper()
                  + QStringLiteral(", porque no está COTIZADA"));
    return false;
}

void selFAC_COTIZACION::Opcion_Extra(const QString& clave)
{
    if (clave == QLatin1String("Pedido")) {
        // The order of the tests matters: Hay_Registros comes first, so Cotizada reads a selected
        // row only when the list has some.
        if (!Hay_Registros(QStringLiteral("generar pedido")) || !Cotizada(clave)) return;
        // Loads the selected quotation into the form, from which Genera_Pedido takes the number.
        Consulta_Registro();
        Genera_Pedido();
    } else if (clave == QLatin1String("Anular")) {
        if (!Hay_Registros(QStringLiteral("anular")) || !Cotizada(clave)) return;
        Anula_Doc();
    } else if (clave == QLatin1String("Listado")) {
        if (!Hay_Registros(QStringLiteral("imprimir"))) return;
        Registros->setFocus();
        Imprime_Documento(QStringLiteral("FA_Cotizacion"), QStringLiteral("Cotización de mercadería"));
    }
}

void selFAC_COTIZACION::Genera_Pedido()
{
    // Kept in a variable because the list is refreshed before the number is used to select the row
    // again.
    const QString numero = NUMERO->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de generar el pedido correspondiente a la cotización: ") + numero
                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    // The database locks the quotation, refuses one no longer quoted, and makes the order and
    // marks the quotation in one unit of work.
    Agrega_SQL(QStringLiteral("Select FA_Cotizacion_A_Pedido("));
    Agrega_SQL(QStringLiteral("       p_codigo_empresa    => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal   => ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("     , p_numero_cotizacion => ") + Literal_Numero());
    // The first column of the answer is the new order's number. A failed query and an empty answer
    // both end as an empty text and are reported the same way.
    const QString pedido = Abre_Consulta(QStringLiteral(")")) ? Resultado_BD().Texto(1).trimmed() : QString();
    if (pedido.isEmpty()) {
        Muestra_Error(QStringLiteral("No se pudo generar el pedido de la cotización: ") + numero);
        return;
    }
    Muestra_Aviso(QStringLiteral("Se generó correctamente el pedido: ") + pedido);
    Refresca_Lista();
    // The quotation is now in state P, so the refreshed list holds it only when the filter for
    // orders is ticked; otherwise there is no row to select.
    if (Casilla(QStringLiteral("Pedido"))->isChecked()) Selecciona_Numero(numero);
}

void selFAC_COTIZACION::Anula_Doc()
{
    const QString numero = NUMERO->text().trimmed();
    // Filled in by Pide_Anulacion, which returns false when the user does not go through with it;
    // nothing has been written by then.
    QString motivo, observacion;
    if (!Pide_Anulacion(QStringLiteral("Está seguro de anular la cotización número: ") + numero
                            + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                        true, motivo, observacion))
        return;
    // The state in the condition: a quotation converted or annulled meanwhile is not touched.
    Agrega_SQL(QStringLiteral("Update FA_COTIZACION_ENC"));
    Agrega_SQL(QStringLiteral("   Set ESTADO_COTIZACION = 'X'"));
    Agrega_SQL(QStringLiteral("     , VALOR_MOTIVO      = ") + Convierte_Texto_SQL(motivo));
    Agrega_SQL(QStringLiteral("     , OBS_CANCELACION   = ") + Convierte_Rich_SQL(observacion));
    // The user and the time come from the database connection, not from this computer, so its
    // clock has no part in it.
    Agrega_SQL(QStringLiteral("     , USUARIO_CANCELO   = session_user"));
    Agrega_SQL(QStringLiteral("     , FECHA_CANCELO     = LOCALTIMESTAMP"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL   = ") + Literal_Sucursal());
    Agrega_SQL(QStringLiteral("   And NUMERO_COTIZACION = ") + Literal_Numero());
    Agrega_SQL(QStringLiteral("   And ESTADO_COTIZACION = 'C'"));
    // Returning gives back a row only if the update touched one, so this condition also fails when
    // the statement ran but matched no quoted quotation.
    if (!Abre_Consulta(QStringLiteral(" Returning NUMERO_COTIZACION"))) {
        // A failed statement has been reported and changed nothing; one that found no quoted
        // quotation met one converted or annulled meanwhile, which the list then shows as it is.
        if (Resultado_BD().Total_Campos() == 0) return;
        Muestra_Error(QStringLiteral("Se detectó que la cotización no está disponible para: ANULAR, porque no está COTIZADA"));
    }
    // Also reached after the message above, so that the user sees the state that got in the way.
    Refresca_Lista();
    Consulta_Registro();
    // Like the orders filter in Genera_Pedido: an annulled quotation stays in the list only while
    // its filter is ticked.
    if (Casilla(QStringLiteral("Anulado"))->isChecked()) Selecciona_Numero(numero);
}
