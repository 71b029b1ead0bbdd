/*
 * Finds the stock movements whose reference rows match a document kind and up to five references,
 * then opens the enquiry of the one accepted. Consulta_Movimientos_Documento pushes the kind and
 * the references, Carga_Argumentos pops them in reverse, and Cond_Lista turns them into the
 * condition of the query. Once the list is visible, Activa closes it or leaves it open according
 * to the number of rows. The value stack carries the arguments in and the result out, so pushes
 * and pops must agree in number and order.
 */
#include "products/lisMOVXREFERENCIA.h"

#include "frame/db/Literales.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/MarcoReferencia.h"
#include "products/conIN_MOVIMIENTO.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

lisMOVXREFERENCIA::lisMOVXREFERENCIA(QWidget* parent)
    : FormaLista(QStringLiteral("lisMOVXREFERENCIA"), QStringLiteral("Movimientos generados por otra transacción"), parent)
{
    resize(Pixeles(6135), Pixeles(6300));
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar movimiento"));
    Columnas_Retorno = QStringLiteral("1;2;3;");
    Orden_Inicial = QStringLiteral("3");
    frmREF = new MarcoReferencia(QStringLiteral("frmREF"), QStringLiteral("Documento origen"));
    for (size_t i = 0; i < frmREF->lblREFERENCIA.size(); ++i)
        frmREF->lblREFERENCIA[i]->setText(QStringLiteral("Referencia ") + QString::number(i + 1));
    // The cast is unchecked and relies on the base form having a vertical layout. Inserting the
    // frame also gives it its parent, as it was created without one.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, frmREF);
}

void lisMOVXREFERENCIA::Carga_Argumentos()
{
    // The last reference pushed comes off first, so the loop fills index 4 down to 0. The test
    // decrements i before the body runs, which lets an unsigned index stop after 0 without
    // wrapping.
    for (size_t i = referencias_.size(); i-- > 0;) {
        referencias_[i] = Texto_Valor(Desapila_Valor());
        frmREF->REFERENCIA[i]->setText(referencias_[i]);
    }
    tipo_ = Texto_Valor(Desapila_Valor());
    frmREF->TIPO_REFERENCIA->setText(tipo_);
}

QString lisMOVXREFERENCIA::Cond_Lista() const
{
    // An empty kind is Null and matches nothing; an empty reference is no condition.
    QString condicion = QStringLiteral("IN_MOVIMIENTO_REFERENCIA.CODIGO_EMPRESA                            = ") + Literal_Empresa()
                        + QStringLiteral(" And IN_MOVIMIENTO_REFERENCIA.TIPO_REFERENCIA        = ") + Convierte_Texto_SQL(tipo_);
    // Column numbers follow the position, not the count of references given: with only the first
    // and third filled, REFERENCIA1 and REFERENCIA3 are compared.
    for (size_t i = 0; i < referencias_.size(); ++i) {
        if (referencias_[i].isEmpty()) continue;
        condicion += QStringLiteral(" And IN_MOVIMIENTO_REFERENCIA.REFERENCIA") + QString::number(i + 1)
                     + QStringLiteral("            = ") + Convierte_Texto_SQL(referencias_[i]);
    }
    // All four equalities are needed to pair a reference row with its own movement; dropping one
    // would also match headers that differ in that column.
    return condicion + QStringLiteral(" And IN_MOVIMIENTO_REFERENCIA.CODIGO_EMPRESA         = IN_MOVIMIENTO_ENC.CODIGO_EMPRESA"
                                      " And IN_MOVIMIENTO_REFERENCIA.CODIGO_BODEGA          = IN_MOVIMIENTO_ENC.CODIGO_BODEGA"
                                      " And IN_MOVIMIENTO_REFERENCIA.CODIGO_TIPO_MOVIMIENTO = IN_MOVIMIENTO_ENC.CODIGO_TIPO_MOVIMIENTO"
                                      " And IN_MOVIMIENTO_REFERENCIA.NUMERO_MOVIMIENTO      = IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO");
}

void lisMOVXREFERENCIA::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    // The first three columns must stay in this order: Columnas_Retorno counts them from 1 and
    // Activa reads them from 0.
    Define_Columna(QStringLiteral("RTrim(IN_MOVIMIENTO_REFERENCIA.CODIGO_BODEGA)"), QStringLiteral("Bodega"), 735, 0, c, 5, 0);
    Define_Columna(QStringLiteral("RTrim(IN_MOVIMIENTO_REFERENCIA.CODIGO_TIPO_MOVIMIENTO)"), QStringLiteral("Tipo mov."), 885, 0,
                   c, 5, 0);
    Define_Columna(QStringLiteral("IN_MOVIMIENTO_REFERENCIA.NUMERO_MOVIMIENTO"), QStringLiteral("Número"), 1050, 1,
                   QStringLiteral("N"), 10, 0);
    Define_Columna(QStringLiteral("IN_MOVIMIENTO_ENC.OBSERVACION"), QStringLiteral("Observaciones"), 4230, 0, c, 80, 0);
    Define_Columna(QStringLiteral("IN_MOVIMIENTO_ENC.FECHA_MOVIMIENTO"), QStringLiteral("Fecha transacción"), 1500, 0, c, 10, 0);
}

void lisMOVXREFERENCIA::showEvent(QShowEvent* evento)
{
    FormaLista::showEvent(evento);
    // Once the list is up, as the caller would see it.
    QTimer::singleShot(0, this, [this] {
        // The list may have been closed before the timer fires, and Activa must not press its
        // buttons then.
        if (isVisible()) Activa();
    });
}

void lisMOVXREFERENCIA::Activa()
{
    const int filas = Registros->Total_Filas();
    if (filas == 0) {
        Muestra_Aviso(QStringLiteral("El documento origen que ha indicado no posee ningún movimiento relacionado"));
        Botones_ButtonClick(QStringLiteral("Cancelar"));
        return;
    }
    if (filas == 1) {
        Botones_ButtonClick(QStringLiteral("Aceptar"));
        return;
    }
    // Rows count from 1 but cell texts from 0, so this passes the warehouse, type and number of
    // the first row.
    const ItemLista* primera = Registros->Item(1);
    frmREF->Muestra_Origen(primera->text(0), primera->text(1), primera->text(2));
}

void Consulta_Movimientos_Documento(QWidget* padre, const QString& tipo, const std::array<QString, 5>& referencias,
                                    const std::function<void()>& reactiva)
{
    // The enquiry pops, as it opens, what the list left: it opens inside the same exchange.
    Intercambio intercambio;
    Apila_Valor(tipo);
    for (const QString& referencia : referencias) Apila_Valor(referencia);
    bool aceptado = false;
    {
        lisMOVXREFERENCIA lista(padre);
        Dialogos().Ejecuta_Modal(lista);
        // This runs before the flag is popped, so the callback must leave the stack as it found
        // it. An empty function is accepted.
        if (reactiva) reactiva();
        aceptado = Desapila_Valor().toBool();
    }
    // The list left the movement's warehouse, type and number for the enquiry.
    if (aceptado) Muestra_Forma(new conIN_MOVIMIENTO);
}
