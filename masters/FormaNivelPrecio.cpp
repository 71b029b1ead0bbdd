#include "masters/FormaNivelPrecio.h"

#include "frame/db/Decimal.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Teclas.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace {

// A quantity of the range is a positive number or nothing: leaving the box with 0 (or no number)
// empties it, so the level is saved without that end.
class FiltroCantidad final : public QObject {
public:
    explicit FiltroCantidad(QLineEdit* caja) : QObject(caja), caja_(caja) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == caja_ && evento->type() == QEvent::FocusOut) {
            Decimal valor;
            if (!Lee_Decimal(caja_->text(), valor) || Es_Cero(valor) || valor.negativo) caja_->clear();
        }
        return false;
    }

private:
    QLineEdit* caja_;
};

}  // namespace

struct FormaNivelPrecio::Privado {
    QString tabla;
    bool central = false;
    std::array<QLabel*, 3> Tip{};
    std::array<QLabel*, 3> etiquetas{};
};

FormaNivelPrecio::FormaNivelPrecio(const QString& nombre, const QString& tabla, bool central, QWidget* parent)
    : FormaCatalogo(nombre, QStringLiteral("Niveles de precio"), parent), d(std::make_unique<Privado>())
{
    d->tabla = tabla;
    d->central = central;
    Agrega_Clave(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_NIVEL_PRECIO"), QStringLiteral("Descripción :"), 80, true);
    if (central) Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_NIVEL"), QStringLiteral("Descripción corta :"), 20, false);
    // A byte-sized whole number: digits only, 255 at most (0 allowed).
    Opciones_Numero jerarquia;
    jerarquia.es_byte = true;
    Agrega_Numero(QStringLiteral("JERARQUIA_NIVEL"), QStringLiteral("Jerarquía :"), 3, jerarquia, true);
    // Five decimals in sixteen characters leave ten whole digits; an empty box stays empty.
    Opciones_Numero cantidad;
    cantidad.decimales = 5;
    cantidad.miles = true;
    cantidad.conserva_vacio = true;
    for (const char* columna : {"CANTIDAD_INICIAL", "CANTIDAD_FINAL"}) {
        const QString campo = QLatin1String(columna);
        QLineEdit* caja = Agrega_Numero(campo, campo == QLatin1String("CANTIDAD_INICIAL") ? QStringLiteral("Cantidad inicial :")
                                                                                             : QStringLiteral("Cantidad final :"),
                                        16, cantidad, false);
        // Installed after the box's own filter, so it runs first: a zero is emptied before the formatting.
        caja->installEventFilter(new FiltroCantidad(caja));
    }
    if (central) Agrega_Estado(QStringLiteral("ESTADO_NIVEL_PRECIO"), QStringLiteral("Estado :"));

    const std::pair<const char*, const char*> ayudas[] = {
        {"JERARQUIA_NIVEL", "Indica cuales niveles son mejores que otros (Menor = Mejor)"},
        {"CANTIDAD_INICIAL", "Si define inicio de rango, la deducción de precios será por cantidad vendida"},
        {"CANTIDAD_FINAL", "Si define final de rango, la deducción de precios será por cantidad vendida"}};
    for (size_t i = 0; i < d->Tip.size(); ++i) {
        const QString columna = QLatin1String(ayudas[i].first);
        d->Tip[i] = Agrega_Tip(columna, QString::fromUtf8(ayudas[i].second));
        d->etiquetas[i] = findChild<QLabel*>(QStringLiteral("lbl") + columna);
    }
    // Quantities keep their five stored decimals in the detail, without the list's separators.
    Detalle_Desde_Tabla = true;
}

FormaNivelPrecio::~FormaNivelPrecio() = default;

void FormaNivelPrecio::Alinea_Controles()
{
    for (size_t i = 0; i < d->Tip.size(); ++i) {
        Coloca_CONLIS(d->etiquetas[i], d->Tip[i]);
        d->Tip[i]->raise();
    }
}

void FormaNivelPrecio::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    Alinea_Controles();
}

void FormaNivelPrecio::Datos_seleccion()
{
    Tabla_Forma = d->tabla;
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    const QString n = QStringLiteral("N");
    Define_Columna(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_NIVEL_PRECIO"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    if (d->central)
        Define_Columna(QStringLiteral("DESCRIPCION_CORTA_NIVEL"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // The hierarchy is listed as text, right-aligned.
    Define_Columna(QStringLiteral("JERARQUIA_NIVEL"), QStringLiteral("Jerarquía"), 1000, 1, c, 5, 0);
    Define_Columna(QStringLiteral("CANTIDAD_INICIAL"), QStringLiteral("Cantidad Inicial"), 1575, 1, n, 10, 5);
    Define_Columna(QStringLiteral("CANTIDAD_FINAL"), QStringLiteral("Cantidad Final"), 1575, 1, n, 10, 5);
    if (d->central)
        Define_Columna(QStringLiteral("Case ESTADO_NIVEL_PRECIO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                       QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    // The fourth column: the hierarchy at the central office (best level first), the initial
    // quantity at the store.
    Orden_Lista = QStringLiteral("4");
}
