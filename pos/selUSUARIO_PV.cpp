#include "pos/selUSUARIO_PV.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>

#include <array>
#include <tuple>

namespace {

// An authorisation code: its box, where a new code is typed, and "Quitar", which removes the
// stored one. The stored hash is never read back: the form only knows whether there is one.
struct Codigo {
    QString columna;
    QLineEdit* caja = nullptr;
    QCheckBox* quitar = nullptr;
    bool asignado = false;

    void Muestra()
    {
        caja->setPlaceholderText(asignado ? QStringLiteral("Código asignado") : QStringLiteral("Sin código"));
        caja->setAccessibleDescription(caja->placeholderText());
    }
};

}  // namespace

struct selUSUARIO_PV::Privado {
    std::array<Codigo, 2> codigos;  // discount, annulment
};

selUSUARIO_PV::selUSUARIO_PV(QWidget* parent)
    : FormaUsuarios(QStringLiteral("selUSUARIO_PV"), QStringLiteral("PV_USUARIO"), parent), d(std::make_unique<Privado>())
{
    resize(width(), Pixeles(7800));
    const std::tuple<const char*, const char*, const char*> codigos[] = {
        {"CODIGO_DESCUENTO", "Código para otorgar descuento :", "el código para otorgar descuento"},
        {"CODIGO_ANULACION", "Código para autorizar anulación :", "el código para autorizar anulación"},
    };
    for (size_t i = 0; i < d->codigos.size(); ++i) {
        const auto& [columna, etiqueta, nombre] = codigos[i];
        Codigo& c = d->codigos[i];
        c.columna = QLatin1String(columna);
        c.caja = Agrega_Texto(c.columna, QString::fromUtf8(etiqueta), 80, false);
        c.caja->setEchoMode(QLineEdit::Password);
        c.caja->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));
        QFont tahoma = c.caja->font();
        tahoma.setFamily(QStringLiteral("Tahoma"));
        c.caja->setFont(tahoma);
        // "Quitar" stands beside its box, on the box's line.
        auto* fila = new QWidget(Mantenimiento);
        fila->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        delete Mantenimiento->layout()->replaceWidget(c.caja, fila);
        auto* capa = new QHBoxLayout(fila);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(c.caja, 1);
        c.quitar = new QCheckBox(QStringLiteral("Quitar"), fila);
        c.quitar->setObjectName(QStringLiteral("QUITAR_") + c.columna);
        c.quitar->setAccessibleName(QStringLiteral("Quitar ") + QString::fromUtf8(nombre));
        c.quitar->setToolTip(QStringLiteral("Quitar ") + QString::fromUtf8(nombre) + QStringLiteral(" guardado"));
        QFont normal = c.quitar->font();
        normal.setBold(false);
        c.quitar->setFont(normal);
        capa->addWidget(c.quitar);
        // A new code and its removal exclude each other.
        QLineEdit* caja = c.caja;
        QCheckBox* quitar = c.quitar;
        connect(quitar, &QCheckBox::toggled, caja, [caja](bool marcado) {
            if (marcado) caja->clear();
        });
        connect(caja, &QLineEdit::textChanged, quitar, [quitar](const QString& texto) {
            if (!texto.isEmpty()) quitar->setChecked(false);
        });
        c.Muestra();
    }
    Agrega_Derechos({
        {"PERMITE_PED", "Pedidos de mercadería"},
        {"PERMITE_FAC", "Facturación"},
        {"PERMITE_CUA", "Cuadres en cajas"},
    });
}

selUSUARIO_PV::~selUSUARIO_PV() = default;

void selUSUARIO_PV::Habilita_Campos()
{
    FormaUsuarios::Habilita_Campos();
    for (Codigo& c : d->codigos) {
        // Only a stored code can be removed, and only while modifying.
        if (Modo_Forma != 3) c.quitar->setChecked(false);
        c.quitar->setEnabled(Modo_Forma == 3 && c.asignado);
    }
}

void selUSUARIO_PV::Limpiar()
{
    FormaUsuarios::Limpiar();
    for (Codigo& c : d->codigos) {
        c.asignado = false;
        c.quitar->setChecked(false);
        c.quitar->setEnabled(false);
        c.Muestra();
    }
}

void selUSUARIO_PV::LeeData()
{
    // Whether each code is set, not the hash.
    if (!Lee_Derechos({QStringLiteral("CODIGO_DESCUENTO IS NOT NULL"), QStringLiteral("CODIGO_ANULACION IS NOT NULL")}))
        return;
    for (size_t i = 0; i < d->codigos.size(); ++i) {
        Codigo& c = d->codigos[i];
        c.asignado = Resultado_BD().Texto(static_cast<int>(derechos.size() + i) + 1) == QLatin1String("t");
        c.caja->clear();
        c.quitar->setChecked(false);
        c.quitar->setEnabled(Modo_Forma == 3 && c.asignado);
        c.Muestra();
    }
}

void selUSUARIO_PV::Otras_Columnas(std::vector<Columna>& columnas, QList<QVariant>& valores)
{
    for (const Codigo& c : d->codigos) {
        const QString texto = c.caja->text();
        if (!texto.isEmpty()) {
            // Hashed by the database, which takes the typed code only as a bound value.
            valores << texto;
            columnas.push_back({c.columna, QStringLiteral("PV_CIFRA_CODIGO($") + QString::number(valores.size()) + QLatin1Char(')')});
        } else if (Modo_Forma == 3 && c.quitar->isChecked()) {
            columnas.push_back({c.columna, QStringLiteral("Null")});
        }
        // An empty box keeps the stored code (a new user has none).
    }
}

void selUSUARIO_PV::Despues_Grabar()
{
    // What is stored now: the typed codes are gone from their boxes.
    if (Modo_Forma == 3) LeeData();
}
