/*
 * Shows where a stock movement came from, using the single row that the database function
 * IN_Referencia_Mov returns. The constructor stacks a larger box for the kind of document and five
 * label and box pairs, all locked. Muestra_Origen then writes their texts and decides which pairs
 * are visible. It may be called again for another movement, because each answered call sets both
 * the text and the visibility of every pair.
 */
#include "products/MarcoReferencia.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Teclas.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Created without a parent: the frame's layout adopts the box when it is added, and the frame then
// deletes it.
QLineEdit* Caja_Bloqueada(const QString& nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    return caja;
}

}  // namespace

MarcoReferencia::MarcoReferencia(const QString& nombre, const QString& titulo, QWidget* parent) : QGroupBox(titulo, parent)
{
    setObjectName(nombre);
    auto* capa = new QVBoxLayout(this);
    capa->setSpacing(2);
    TIPO_REFERENCIA = Caja_Bloqueada(QStringLiteral("TIPO_REFERENCIA"));
    QFont grande = TIPO_REFERENCIA->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.25);
    TIPO_REFERENCIA->setFont(grande);
    lblTIPO_REFERENCIA = Nueva_Etiqueta(nullptr, QStringLiteral("lblTIPO_REFERENCIA"), QStringLiteral("Tipo de documento :"),
                                        TIPO_REFERENCIA);
    capa->addWidget(lblTIPO_REFERENCIA);
    capa->addWidget(TIPO_REFERENCIA);
    for (size_t i = 0; i < REFERENCIA.size(); ++i) {
        const QString n = QString::number(i + 1);
        REFERENCIA[i] = Caja_Bloqueada(QStringLiteral("REFERENCIA") + n);
        lblREFERENCIA[i] = Nueva_Etiqueta(nullptr, QStringLiteral("lblREFERENCIA") + n, QString(), REFERENCIA[i]);
        capa->addWidget(lblREFERENCIA[i]);
        capa->addWidget(REFERENCIA[i]);
    }
    capa->addStretch(1);
}

bool MarcoReferencia::Muestra_Origen(const QString& bodega, const QString& tipo, const QString& numero)
{
    Agrega_SQL(QStringLiteral("Select * From IN_Referencia_Mov(p_codigo_empresa         => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   , p_codigo_bodega          => ") + Convierte_Texto_SQL(bodega));
    Agrega_SQL(QStringLiteral("   , p_codigo_tipo_movimiento => ") + Convierte_Texto_SQL(tipo));
    Agrega_SQL(QStringLiteral("   , p_numero_movimiento      => ") + Convierte_Numero_SQL(numero));
    Agrega_SQL(QStringLiteral("   , p_resultado              => 'P')"));
    if (!Abre_Consulta(QString()) || Resultado_BD().Fin()) return false;
    TIPO_REFERENCIA->setText(Formatea_Campo(1));
    // Column 1 is the kind; after it each reference takes three columns: title, value,
    // description. So n = 1 reads columns 2, 3 and 4, and n = 5 reads 14, 15 and 16.
    for (int n = 1; n <= 5; ++n) {
        const QString descripcion = Formatea_Campo(3 * n + 1);
        lblREFERENCIA[size_t(n - 1)]->setText(Formatea_Campo(3 * n - 1) + QStringLiteral(" :"));
        REFERENCIA[size_t(n - 1)]->setText(Formatea_Campo(3 * n) + (descripcion.isEmpty() ? QString() : QStringLiteral(": "))
                                           + descripcion);
    }
    // The box alone decides, because a label always holds at least " :". setHidden works both
    // ways, so a pair hidden for one movement comes back for the next one that fills it.
    auto muestra = [](QLabel* etiqueta, QLineEdit* caja) {
        const bool vacia = caja->text().isEmpty();
        etiqueta->setHidden(vacia);
        caja->setHidden(vacia);
    };
    muestra(lblTIPO_REFERENCIA, TIPO_REFERENCIA);
    for (size_t i = 0; i < REFERENCIA.size(); ++i) muestra(lblREFERENCIA[i], REFERENCIA[i]);
    return true;
}
