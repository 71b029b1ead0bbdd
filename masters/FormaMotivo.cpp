#include "masters/FormaMotivo.h"

#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString Clave_Clase = QStringLiteral("ULT_CLASE");

// Design places, in twips: the class selector sits between the toolbar and the list, which begin
// lower than in the template to leave room for it.
constexpr int Arriba_Clase = 960, Alto_Clase = 315, Izquierda_Clase = 1020;
constexpr int Arriba_Lista_Motivo = 1380, Arriba_Mantenimiento_Motivo = 1260;
// Where the template's list begins.
constexpr int Arriba_Lista_Catalogo = 1020;

}  // namespace

struct FormaMotivo::Privado {
    QString tabla;
    QStringList clases;
    bool estado = false;
    QLabel* lblTIPO_MOTIVO = nullptr;
    QComboBox* TIPO_MOTIVO = nullptr;
};

FormaMotivo::FormaMotivo(const QString& nombre, const QString& tabla, const QStringList& clases, bool estado, QWidget* parent)
    : FormaCatalogo(nombre, QStringLiteral("Clasificación de sucesos"), parent), d(std::make_unique<Privado>())
{
    d->tabla = tabla;
    d->clases = clases;
    d->estado = estado;
    Agrega_Clave(QStringLiteral("VALOR_MOTIVO"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_MOTIVO"), QStringLiteral("Descripción :"), 80, true);
    if (estado) Agrega_Estado(QStringLiteral("ESTADO_MOTIVO"), QStringLiteral("Estado :"));

    d->TIPO_MOTIVO = new QComboBox(this);
    d->TIPO_MOTIVO->setObjectName(QStringLiteral("TIPO_MOTIVO"));
    d->TIPO_MOTIVO->setGeometry(Pixeles(Izquierda_Clase), Pixeles(Arriba_Clase), Pixeles(4000), Pixeles(Alto_Clase));
    d->lblTIPO_MOTIVO = new QLabel(QStringLiteral("Suceso "), this);
    d->lblTIPO_MOTIVO->setObjectName(QStringLiteral("lblTIPO_MOTIVO"));
    d->lblTIPO_MOTIVO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->lblTIPO_MOTIVO->setBuddy(d->TIPO_MOTIVO);
    d->lblTIPO_MOTIVO->setGeometry(Pixeles(60), Pixeles(Arriba_Clase), Pixeles(Izquierda_Clase - 90), Pixeles(Alto_Clase));
    // The class list comes before the list and the detail when tabbing through the form.
    setTabOrder(d->TIPO_MOTIVO, Registros);
    connect(d->TIPO_MOTIVO, &QComboBox::currentIndexChanged, this, [this] { TIPO_MOTIVO_Click(); });

    Registros->move(Registros->x(), Pixeles(Arriba_Lista_Motivo));
    Mantenimiento->move(Mantenimiento->x(), Pixeles(Arriba_Mantenimiento_Motivo));
    Alto_Sobre_Lista = Arriba_Lista_Motivo - Arriba_Lista_Catalogo;
}

FormaMotivo::~FormaMotivo() = default;

QComboBox* FormaMotivo::Clase() const { return d->TIPO_MOTIVO; }

void FormaMotivo::Datos_seleccion()
{
    Tabla_Forma = d->tabla;
    Limpia_Columnas();
    Define_Columna(QStringLiteral("VALOR_MOTIVO"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_MOTIVO"), QStringLiteral("Descripción motivo"), 3930, 0, QStringLiteral("C"), 80, 0);
    if (d->estado) {
        Define_Columna(QStringLiteral("Case ESTADO_MOTIVO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                       QStringLiteral("Estado"), 885, 0, QStringLiteral("C"), 20, 0);
    }
    Orden_Lista = QStringLiteral("1");
}

void FormaMotivo::Define_Sel()
{
    // The class is part of the list's condition, so it is chosen before the template reads it.
    {
        QSignalBlocker bloqueo(d->TIPO_MOTIVO);
        d->TIPO_MOTIVO->clear();
        d->TIPO_MOTIVO->addItems(d->clases);
        // The setting is kept under the form's name; a class no item begins with selects none.
        const QString clase = Lee_Configuracion(objectName(), Clave_Clase, QStringLiteral("TRASB"));
        d->TIPO_MOTIVO->setCurrentIndex(-1);
        for (int i = 0; i < d->TIPO_MOTIVO->count() && !clase.isEmpty(); ++i) {
            if (d->TIPO_MOTIVO->itemText(i).startsWith(clase)) {
                d->TIPO_MOTIVO->setCurrentIndex(i);
                break;
            }
        }
    }
    FormaCatalogo::Define_Sel();
}

QString FormaMotivo::Cond_seleccion()
{
    return QStringLiteral("     CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And TIPO_MOTIVO    = ")
        + Convierte_Texto_SQL(Extrae_Codigo(d->TIPO_MOTIVO));
}

void FormaMotivo::TIPO_MOTIVO_Click()
{
    // Every later fill (sort, save) reads the condition kept here.
    Condicion_Forma = Cond_seleccion();
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
}

QString FormaMotivo::Parametros_ABC()
{
    QStringList parametros{QStringLiteral("p_codigo_empresa => ") + Literal_Empresa(),
                           QStringLiteral("p_tipo_motivo => ") + Convierte_Texto_SQL(Extrae_Codigo(d->TIPO_MOTIVO))};
    for (const Campo& c : Campos()) parametros << QStringLiteral("p_") + c.columna.toLower() + QStringLiteral(" => ") + Literal_Campo(c);
    return parametros.join(QStringLiteral(", "));
}

void FormaMotivo::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Configuracion(objectName(), Clave_Clase, Extrae_Codigo(d->TIPO_MOTIVO));
}

int FormaMotivo::Ancho_Minimo_Lista() const
{
    // The class row is as wide as the list: the list is as wide as its longest class needs.
    int clase = 0;
    const QFontMetrics letras(d->TIPO_MOTIVO->font());
    for (const QString& texto : d->clases) clase = std::max(clase, letras.horizontalAdvance(texto));
    // Its arrow and frame beside the text.
    return std::max(FormaCatalogo::Ancho_Minimo_Lista(), d->TIPO_MOTIVO->x() - Registros->x() + clase + Pixeles(600));
}

void FormaMotivo::Form_Resize()
{
    FormaCatalogo::Form_Resize();
    // The class row keeps its design distance above the list, whatever the toolbar's height, and
    // reaches the list's right edge, beside the detail frame; a width that cannot be set is skipped.
    const int y = Registros->y() - Pixeles(Arriba_Lista_Motivo - Arriba_Clase);
    d->lblTIPO_MOTIVO->move(d->lblTIPO_MOTIVO->x(), y);
    const int ancho = Registros->geometry().right() + 1 - d->TIPO_MOTIVO->x();
    d->TIPO_MOTIVO->setGeometry(d->TIPO_MOTIVO->x(), y, ancho > 0 ? ancho : d->TIPO_MOTIVO->width(), d->TIPO_MOTIVO->height());
}
