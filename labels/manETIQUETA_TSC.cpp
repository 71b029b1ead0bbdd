#include "labels/manETIQUETA_TSC.h"

#include "frame/ui/Entradas.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <map>

namespace {

QStringList Numeros(int desde, int hasta)
{
    QStringList r;
    for (int i = desde; i <= hasta; ++i) r << QString::number(i);
    return r;
}

}  // namespace

struct manETIQUETA_TSC::Privado {
    QLineEdit* GEN_IMPRESORA = nullptr;
    QComboBox* GEN_CBO_VELOCIDAD = nullptr;
    QComboBox* GEN_CBO_DENSIDAD = nullptr;
    QComboBox* GEN_CBO_SENSOR = nullptr;
    QComboBox* BC_CBO_TIPO = nullptr;
    QComboBox* BC_CBO_LEGIBLE = nullptr;
    QComboBox* BC_CBO_ROTAR = nullptr;
    QComboBox* DES_CBO_TIPO = nullptr;
    QComboBox* DES_CBO_ROTAR = nullptr;
    QComboBox* DES_CBO_MAGX = nullptr;
    QComboBox* DES_CBO_MAGY = nullptr;
};

manETIQUETA_TSC::manETIQUETA_TSC(QWidget* parent)
    : FormaDisenoEtiqueta({QStringLiteral("Tsc.txt"), QStringLiteral("Test_TSC.txt"), QString()},
                          QStringLiteral("Pantalon de vestir Q1500.00"), parent),
      d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("manETIQUETA_TSC"));
    setWindowTitle(QStringLiteral("Diseño etiqueta"));

    auto* contenido = new QWidget(this);
    std::map<QString, QWidget*> campos;
    // A field with its caption above it, the caption's buddy; the tooltip is the caption's and the field's.
    auto par = [&campos](QWidget* campo, const char* texto, const char* ayuda) {
        auto* lbl = new QLabel(QString::fromUtf8(texto), campo->parentWidget());
        lbl->setObjectName(QStringLiteral("lbl") + campo->objectName());
        if (ayuda) {
            lbl->setToolTip(QString::fromUtf8(ayuda));
            campo->setToolTip(QString::fromUtf8(ayuda));
        }
        campos[campo->objectName()] = campo;
        return Par(lbl, campo);
    };
    auto caja = [](QWidget* padre, const char* nombre, const char* texto, int largo) {
        auto* c = new QLineEdit(QString::fromUtf8(texto), padre);
        c->setObjectName(QLatin1String(nombre));
        c->setFrame(false);
        Limita_Largo(c, largo);
        Selecciona_Al_Entrar(c);
        return c;
    };
    auto digitos = [&caja](QWidget* padre, const char* nombre, const char* texto) {
        QLineEdit* c = caja(padre, nombre, texto, 4);
        Configura_Digitos(c);
        return c;
    };
    auto lista = [](QWidget* padre, const char* nombre, const QStringList& elementos) {
        auto* l = new QComboBox(padre);
        l->setObjectName(QLatin1String(nombre));
        l->addItems(elementos);
        l->setCurrentIndex(-1);
        return l;
    };
    const char* milimetros = "Expresado en milímetros";
    const QStringList grados = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")};

    d->GEN_IMPRESORA = caja(contenido, "GEN_IMPRESORA", "TSC TTP-244 Plus", 255);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(par(d->GEN_IMPRESORA, "Nombre impresora :", "Impresora de Windows o ruta de red"), 1);
    arriba->addLayout(Decoracion(contenido, QStringLiteral("TSC")));

    auto* tamano = new QGroupBox(QStringLiteral("Tamaño etiqueta"), contenido);
    tamano->setObjectName(QStringLiteral("fraTAMANO"));
    d->GEN_CBO_VELOCIDAD = lista(tamano, "GEN_CBO_VELOCIDAD", Numeros(1, 10));
    d->GEN_CBO_DENSIDAD = lista(tamano, "GEN_CBO_DENSIDAD", Numeros(1, 15));
    d->GEN_CBO_SENSOR = lista(tamano, "GEN_CBO_SENSOR", {QStringLiteral("0: Vertical gap"), QStringLiteral("1: Black mark")});
    auto* rejilla_tamano = new QGridLayout(tamano);
    rejilla_tamano->addLayout(par(digitos(tamano, "GEN_ANCHO", "50"), "Ancho :", milimetros), 0, 0);
    rejilla_tamano->addLayout(par(digitos(tamano, "GEN_ALTO", "25"), "Alto :", milimetros), 0, 1);
    rejilla_tamano->addLayout(par(d->GEN_CBO_VELOCIDAD, "Velocidad :", "Expresado en pulgadas por segundo"), 0, 2);
    rejilla_tamano->addLayout(par(d->GEN_CBO_DENSIDAD, "Densidad :", nullptr), 0, 3);
    rejilla_tamano->addLayout(par(d->GEN_CBO_SENSOR, "Uso del sensor :", nullptr), 1, 0, 1, 2);
    rejilla_tamano->addLayout(par(digitos(tamano, "GEN_GAP_VERTICAL", "3"), "Gap/Black :", "Separación expresada en milímetros"), 1, 2);
    rejilla_tamano->addLayout(par(digitos(tamano, "GEN_OFFSET", "0"), "Offset :", milimetros), 1, 3);

    auto* barras = new QGroupBox(QStringLiteral("Diseño del código de barras"), contenido);
    barras->setObjectName(QStringLiteral("fraBARRAS"));
    d->BC_CBO_TIPO = lista(barras, "BC_CBO_TIPO",
                           {QStringLiteral("128"), QStringLiteral("128M"), QStringLiteral("EAN128"), QStringLiteral("25"),
                            QStringLiteral("25C"), QStringLiteral("39"), QStringLiteral("39C"), QStringLiteral("93"),
                            QStringLiteral("EAN13"), QStringLiteral("EAN13+2"), QStringLiteral("EAN13+5"),
                            QStringLiteral("EAN8"), QStringLiteral("EAN8+2"), QStringLiteral("EAN8+5"),
                            QStringLiteral("CODA"), QStringLiteral("POST"), QStringLiteral("UPCA"), QStringLiteral("UPCA+2"),
                            QStringLiteral("UPCA+5"), QStringLiteral("UPCE"), QStringLiteral("UPCE+2"),
                            QStringLiteral("UPCE+5")});
    d->BC_CBO_LEGIBLE = lista(barras, "BC_CBO_LEGIBLE", {QStringLiteral("0: No"), QStringLiteral("1: Si")});
    d->BC_CBO_ROTAR = lista(barras, "BC_CBO_ROTAR", grados);
    auto* rejilla_barras = new QGridLayout(barras);
    rejilla_barras->addLayout(par(digitos(barras, "BC_X", "12"), "x :", milimetros), 0, 0);
    rejilla_barras->addLayout(par(digitos(barras, "BC_Y", "1"), "y :", milimetros), 0, 1);
    rejilla_barras->addLayout(par(d->BC_CBO_TIPO, "Tipo :", nullptr), 0, 2);
    rejilla_barras->addLayout(par(digitos(barras, "BC_ALTO", "10"), "Alto :", milimetros), 0, 3);
    rejilla_barras->addLayout(par(d->BC_CBO_LEGIBLE, "Legible :", nullptr), 1, 0, 1, 2);
    rejilla_barras->addLayout(par(d->BC_CBO_ROTAR, "Rotar :", "Expresado en grados"), 1, 2, 1, 2);
    rejilla_barras->addLayout(par(digitos(barras, "BC_NAR1", "2"), "Narr.1 :", "Referirse al manual de usuario"), 2, 0, 1, 2);
    rejilla_barras->addLayout(par(digitos(barras, "BC_NAR2", "4"), "Narr.2 :", "Referirse al manual de usuario"), 2, 2, 1, 2);

    auto* descripcion = new QGroupBox(QStringLiteral("Diseño de la descripción"), contenido);
    descripcion->setObjectName(QStringLiteral("fraDESCRIPCION"));
    d->DES_CBO_TIPO = lista(descripcion, "DES_CBO_TIPO",
                            {QStringLiteral("1: 8*12"), QStringLiteral("2: 12*20"), QStringLiteral("3: 16*24"),
                             QStringLiteral("4: 24*32"), QStringLiteral("5: 32*48")});
    d->DES_CBO_ROTAR = lista(descripcion, "DES_CBO_ROTAR", grados);
    d->DES_CBO_MAGX = lista(descripcion, "DES_CBO_MAGX", Numeros(1, 8));
    d->DES_CBO_MAGY = lista(descripcion, "DES_CBO_MAGY", Numeros(1, 8));
    auto* rejilla_descripcion = new QGridLayout(descripcion);
    rejilla_descripcion->addLayout(par(digitos(descripcion, "DES_X", "7"), "x :", milimetros), 0, 0);
    rejilla_descripcion->addLayout(par(digitos(descripcion, "DES_Y", "16"), "y :", milimetros), 0, 1);
    rejilla_descripcion->addLayout(par(d->DES_CBO_TIPO, "Tipo :", "Dimensiones expresadas en puntos (x/8=mm)"), 0, 2);
    rejilla_descripcion->addLayout(par(d->DES_CBO_ROTAR, "Rotar :", "Expresado en grados"), 0, 3);
    rejilla_descripcion->addLayout(par(d->DES_CBO_MAGX, "Magnificar en x :", nullptr), 1, 0, 1, 2);
    rejilla_descripcion->addLayout(par(d->DES_CBO_MAGY, "Magnificar en y :", nullptr), 1, 2, 1, 2);

    auto* prueba = new QGroupBox(QStringLiteral("Prueba"), contenido);
    prueba->setObjectName(QStringLiteral("fraPRUEBA"));
    for (QLineEdit* c : {DEMO_CBAR, DEMO_DESCRIPCION, DEMO_CANTIDAD}) c->setParent(prueba);
    auto* rejilla_prueba = new QGridLayout(prueba);
    rejilla_prueba->addLayout(par(DEMO_CBAR, "Código de barras :", nullptr), 0, 0);
    rejilla_prueba->addLayout(par(DEMO_DESCRIPCION, "Descripción :", nullptr), 0, 1);
    rejilla_prueba->addLayout(par(DEMO_CANTIDAD, "Cantidad de etiquetas :", nullptr), 1, 0);
    rejilla_prueba->setColumnStretch(1, 1);

    auto* capa = new QGridLayout(contenido);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(arriba, 0, 0, 1, 2);
    capa->addWidget(tamano, 1, 0, 1, 2);
    // The bar code's and the description's frames one under the other: side by side they are
    // wider than a 1024x768 screen leaves the window.
    capa->addWidget(barras, 2, 0, 1, 2);
    capa->addWidget(descripcion, 3, 0, 1, 2);
    capa->addWidget(prueba, 4, 0, 1, 2);

    Crea_Barra();
    Coloca_Contenido(contenido);

    for (const char* nombre : {"DES_CBO_MAGY", "DES_CBO_MAGX", "DES_CBO_TIPO", "DES_Y", "DES_X", "DES_CBO_ROTAR", "BC_NAR1",
                               "BC_NAR2", "BC_CBO_ROTAR", "BC_ALTO", "BC_X", "BC_Y", "BC_CBO_TIPO", "BC_CBO_LEGIBLE",
                               "GEN_IMPRESORA", "GEN_OFFSET", "GEN_GAP_VERTICAL", "GEN_CBO_SENSOR", "GEN_CBO_DENSIDAD",
                               "GEN_CBO_VELOCIDAD", "GEN_ALTO", "GEN_ANCHO"})
        Agrega_Campo(campos.at(QLatin1String(nombre)));
}

manETIQUETA_TSC::~manETIQUETA_TSC() = default;

void manETIQUETA_TSC::ValoresDefault()
{
    d->GEN_CBO_VELOCIDAD->setCurrentIndex(1);
    d->GEN_CBO_DENSIDAD->setCurrentIndex(6);
    d->GEN_CBO_SENSOR->setCurrentIndex(0);
    d->BC_CBO_TIPO->setCurrentIndex(0);
    d->BC_CBO_LEGIBLE->setCurrentIndex(1);
    d->BC_CBO_ROTAR->setCurrentIndex(0);
    d->DES_CBO_TIPO->setCurrentIndex(1);
    d->DES_CBO_ROTAR->setCurrentIndex(0);
    d->DES_CBO_MAGX->setCurrentIndex(0);
    d->DES_CBO_MAGY->setCurrentIndex(0);
}
