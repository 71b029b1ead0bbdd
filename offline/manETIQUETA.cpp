#include "offline/manETIQUETA.h"

#include "frame/Entradas.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QStringList Rotaciones = {QStringLiteral("1:   0°"), QStringLiteral("2:  90°"), QStringLiteral("3: 180°"),
                                QStringLiteral("4: 270°")};

}  // namespace

struct manETIQUETA::Privado {
    QRadioButton* GEN_COM1 = nullptr;
    QRadioButton* GEN_LPT1 = nullptr;
    QLineEdit* GEN_PUNTOS = nullptr;
    QCheckBox* GEN_BOLD = nullptr;
    QCheckBox* GEN_FEED = nullptr;
    QCheckBox* GEN_DOBLE = nullptr;
    QComboBox* CBAR_ROTACION = nullptr;
    QLineEdit* CBAR_TPO = nullptr;
    QComboBox* CBAR_MW = nullptr;
    QComboBox* CBAR_MH = nullptr;
    QLineEdit* CBAR_ALTO = nullptr;
    QLineEdit* CBAR_Y = nullptr;
    QLineEdit* CBAR_X = nullptr;
    QComboBox* DES_ROTACION = nullptr;
    QLineEdit* DES_TPO = nullptr;
    QComboBox* DES_MW = nullptr;
    QComboBox* DES_MH = nullptr;
    QLineEdit* DES_FONT = nullptr;
    QLineEdit* DES_Y = nullptr;
    QLineEdit* DES_X = nullptr;
    QLabel* lblCBAR_TPO = nullptr;
    QLabel* lblDES_TPO = nullptr;
    QLabel* lblDES_FONT = nullptr;
    QLabel* lblPUNTOS = nullptr;
    QLabel* Tip[4] = {};
};

manETIQUETA::manETIQUETA(QWidget* parent)
    : FormaDisenoEtiqueta({QStringLiteral("Datamax.txt"), QStringLiteral("Test.txt"), QStringLiteral("DEMOSTRACION")},
                          QStringLiteral("Pantalon Q1500.00"), parent),
      d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("manETIQUETA"));
    setWindowTitle(QStringLiteral("Diseño de etiqueta"));

    auto* contenido = new QWidget(this);
    auto caja = [](QWidget* padre, const char* nombre, const char* texto, int largo) {
        auto* c = new QLineEdit(QString::fromUtf8(texto), padre);
        c->setObjectName(QLatin1String(nombre));
        c->setFrame(false);
        Limita_Largo(c, largo);
        return c;
    };
    auto lista = [](QWidget* padre, const char* nombre) {
        auto* l = new QComboBox(padre);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    auto marca = [](QWidget* padre, const char* nombre, const char* texto, bool marcada) {
        auto* m = new QCheckBox(QString::fromUtf8(texto), padre);
        m->setObjectName(QLatin1String(nombre));
        m->setChecked(marcada);
        // The box at the right of its caption.
        m->setLayoutDirection(Qt::RightToLeft);
        return m;
    };
    auto etiqueta = [](QWidget* padre, const QString& nombre, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), padre);
        l->setObjectName(nombre);
        return l;
    };

    // Info. General, and the double description beside it.
    auto* general = new QGroupBox(QStringLiteral("Info. General"), contenido);
    general->setObjectName(QStringLiteral("fraGENERAL"));
    d->GEN_PUNTOS = caja(general, "GEN_PUNTOS", "11", 2);
    d->lblPUNTOS = etiqueta(general, QStringLiteral("lblPUNTOS"), "Puntos :");
    d->GEN_BOLD = marca(general, "GEN_BOLD", "Bold", true);
    d->GEN_FEED = marca(general, "GEN_FEED", "Salta etiqueta", false);
    auto* capa_general = new QHBoxLayout(general);
    capa_general->addLayout(Par(d->lblPUNTOS, d->GEN_PUNTOS));
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(d->GEN_BOLD);
    marcas->addWidget(d->GEN_FEED);
    capa_general->addLayout(marcas);
    d->GEN_DOBLE = marca(contenido, "GEN_DOBLE", "Imprime doble descripcion (Fix)", true);

    // The barcode's and the description's frames: rotation and type, then one field under another.
    auto marco_registro = [&](const char* nombre, const char* titulo, QComboBox*& rotacion, QLineEdit*& tipo,
                              QLabel*& lbl_tipo, QComboBox*& ancho, QComboBox*& alto, QLineEdit*& tamano,
                              QLabel*& lbl_tamano, QLineEdit*& fila, QLineEdit*& columna, const char* prefijo,
                              const char* titulo_tamano, const char* nombre_tamano, const char* tipo_omision,
                              const char* tamano_omision, const char* fila_omision) {
        auto* marco = new QGroupBox(QString::fromUtf8(titulo), contenido);
        marco->setObjectName(QLatin1String(nombre));
        const QString p = QLatin1String(prefijo);
        rotacion = lista(marco, (p + QStringLiteral("_ROTACION")).toLatin1().constData());
        tipo = caja(marco, (p + QStringLiteral("_TPO")).toLatin1().constData(), tipo_omision, 1);
        ancho = lista(marco, (p + QStringLiteral("_MW")).toLatin1().constData());
        alto = lista(marco, (p + QStringLiteral("_MH")).toLatin1().constData());
        tamano = caja(marco, nombre_tamano, tamano_omision, 3);
        fila = caja(marco, (p + QStringLiteral("_Y")).toLatin1().constData(), fila_omision, 4);
        columna = caja(marco, (p + QStringLiteral("_X")).toLatin1().constData(), "10", 4);
        lbl_tipo = etiqueta(marco, QStringLiteral("lbl") + p + QStringLiteral("_TPO"), "Tipo :");
        lbl_tamano = etiqueta(marco, QStringLiteral("lbl") + QLatin1String(nombre_tamano), titulo_tamano);
        auto* rejilla = new QGridLayout(marco);
        rejilla->addLayout(Par(etiqueta(marco, QStringLiteral("lbl") + p + QStringLiteral("_ROTACION"), "Rotación :"), rotacion), 0, 0);
        rejilla->addLayout(Par(lbl_tipo, tipo), 0, 1);
        rejilla->addLayout(Par(etiqueta(marco, QStringLiteral("lbl") + p + QStringLiteral("_MW"), "Multiplicador ancho :"), ancho), 1, 0, 1, 2);
        rejilla->addLayout(Par(etiqueta(marco, QStringLiteral("lbl") + p + QStringLiteral("_MH"), "Multiplicador alto :"), alto), 2, 0, 1, 2);
        rejilla->addLayout(Par(lbl_tamano, tamano), 3, 0, 1, 2);
        rejilla->addLayout(Par(etiqueta(marco, QStringLiteral("lbl") + p + QStringLiteral("_Y"), "Eje = y ( Filas ) :"), fila), 4, 0, 1, 2);
        rejilla->addLayout(Par(etiqueta(marco, QStringLiteral("lbl") + p + QStringLiteral("_X"), "Eje = x ( Columnas ) :"), columna), 5, 0, 1, 2);
        return marco;
    };
    QLabel* lbl_alto = nullptr;
    auto* barras = marco_registro("fraCBAR", "Info. Código de barras", d->CBAR_ROTACION, d->CBAR_TPO, d->lblCBAR_TPO,
                                  d->CBAR_MW, d->CBAR_MH, d->CBAR_ALTO, lbl_alto, d->CBAR_Y, d->CBAR_X, "CBAR",
                                  "Alto de barras :", "CBAR_ALTO", "E", "000", "0");
    auto* descripcion = marco_registro("fraDES", "Info. Descripción", d->DES_ROTACION, d->DES_TPO, d->lblDES_TPO,
                                       d->DES_MW, d->DES_MH, d->DES_FONT, d->lblDES_FONT, d->DES_Y, d->DES_X, "DES",
                                       "Font :", "DES_FONT", "9", "A08", "50");

    // Prueba and Dispositivo at the right.
    auto* prueba = new QGroupBox(QStringLiteral("Prueba"), contenido);
    prueba->setObjectName(QStringLiteral("fraPRUEBA"));
    for (QLineEdit* c : {DEMO_CBAR, DEMO_DESCRIPCION, DEMO_CANTIDAD}) c->setParent(prueba);
    auto* capa_prueba = new QVBoxLayout(prueba);
    capa_prueba->addLayout(Par(etiqueta(prueba, QStringLiteral("lblDEMO_CBAR"), "Código de barras :"), DEMO_CBAR));
    capa_prueba->addLayout(Par(etiqueta(prueba, QStringLiteral("lblDEMO_DESCRIPCION"), "Descripción :"), DEMO_DESCRIPCION));
    capa_prueba->addLayout(Par(etiqueta(prueba, QStringLiteral("lblDEMO_CANTIDAD"), "Cantidad de etiquetas :"), DEMO_CANTIDAD));
    auto* dispositivo = new QGroupBox(QStringLiteral("Dispositivo"), contenido);
    dispositivo->setObjectName(QStringLiteral("fraDISPOSITIVO"));
    d->GEN_COM1 = new QRadioButton(QStringLiteral("COM1"), dispositivo);
    d->GEN_COM1->setObjectName(QStringLiteral("GEN_COM1"));
    d->GEN_LPT1 = new QRadioButton(QStringLiteral("LPT1"), dispositivo);
    d->GEN_LPT1->setObjectName(QStringLiteral("GEN_LPT1"));
    auto* puertos = new QButtonGroup(dispositivo);
    puertos->addButton(d->GEN_COM1);
    puertos->addButton(d->GEN_LPT1);
    d->GEN_COM1->setChecked(true);
    auto* capa_dispositivo = new QVBoxLayout(dispositivo);
    capa_dispositivo->addWidget(d->GEN_COM1);
    capa_dispositivo->addWidget(d->GEN_LPT1);

    auto* rejilla = new QGridLayout(contenido);
    rejilla->setContentsMargins(0, 0, 0, 0);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(general);
    arriba->addWidget(d->GEN_DOBLE, 0, Qt::AlignTop);
    arriba->addStretch();
    rejilla->addLayout(arriba, 0, 0, 1, 2);
    rejilla->addLayout(Decoracion(contenido, QStringLiteral("DATAMAX")), 0, 2, Qt::AlignRight | Qt::AlignTop);
    rejilla->addWidget(barras, 1, 0, 2, 1);
    rejilla->addWidget(descripcion, 1, 1, 2, 1);
    rejilla->addWidget(prueba, 1, 2);
    rejilla->addWidget(dispositivo, 2, 2, Qt::AlignTop);

    Crea_Barra();
    Coloca_Contenido(contenido);

    for (QWidget* campo : std::initializer_list<QWidget*>{
             d->GEN_LPT1, d->GEN_COM1, d->GEN_DOBLE, d->GEN_FEED, d->GEN_BOLD, d->GEN_PUNTOS, d->CBAR_X, d->CBAR_Y,
             d->CBAR_ALTO, d->CBAR_MH, d->CBAR_MW, d->CBAR_ROTACION, d->CBAR_TPO, d->DES_X, d->DES_Y, d->DES_FONT,
             d->DES_MH, d->DES_MW, d->DES_ROTACION, d->DES_TPO, DEMO_CANTIDAD, DEMO_DESCRIPCION, DEMO_CBAR})
        Agrega_Campo(campo);
    for (QLineEdit* c : {d->GEN_PUNTOS, d->CBAR_TPO, d->CBAR_ALTO, d->CBAR_Y, d->CBAR_X, d->DES_TPO, d->DES_FONT, d->DES_Y,
                         d->DES_X, DEMO_CBAR, DEMO_DESCRIPCION, DEMO_CANTIDAD})
        Selecciona_Al_Entrar(c);

    d->Tip[0] = Nueva_Imagen_Tip(d->lblCBAR_TPO->parentWidget(), 0,
                                 QStringLiteral("A-T: Barras y código; a-z: Barras; E=Recomendado"));
    d->Tip[1] = Nueva_Imagen_Tip(d->lblDES_TPO->parentWidget(), 1, QStringLiteral("0-9: Fonts; 9=Recomendado"));
    d->Tip[2] = Nueva_Imagen_Tip(d->lblDES_FONT->parentWidget(), 2,
                                 QStringLiteral("Alto o tipo de font (Aplica solo para tipo 9)...  Ej: 000-999, A04-A72, "
                                                "S00-S9z, U00-U9z, u00-u9z"));
    d->Tip[3] = Nueva_Imagen_Tip(d->lblPUNTOS->parentWidget(), 3,
                                 QStringLiteral("Tamaño de puntos utilizdos; XY en donde X puede ser 1 ó 2, Y puede ser "
                                                "1,2 ó 3"));
    connect(d->GEN_BOLD, &QCheckBox::clicked, this, [this] { GEN_BOLD_Click(); });
}

manETIQUETA::~manETIQUETA() = default;

void manETIQUETA::Alinear_controles()
{
    Sigue_Etiqueta(d->lblCBAR_TPO, d->Tip[0]);
    Sigue_Etiqueta(d->lblDES_TPO, d->Tip[1]);
    Sigue_Etiqueta(d->lblDES_FONT, d->Tip[2]);
    Sigue_Etiqueta(d->lblPUNTOS, d->Tip[3]);
}

void manETIQUETA::Llena_combos()
{
    QStringList digitos;
    for (int i = 0; i <= 9; ++i) digitos << QString::number(i);
    const std::pair<QComboBox*, const QStringList*> listas[] = {
        {d->CBAR_ROTACION, &Rotaciones}, {d->DES_ROTACION, &Rotaciones}, {d->CBAR_MW, &digitos},
        {d->CBAR_MH, &digitos},          {d->DES_MW, &digitos},          {d->DES_MH, &digitos}};
    for (const auto& [lista, elementos] : listas) {
        QSignalBlocker bloqueo(lista);
        lista->clear();
        lista->addItems(*elementos);
    }
    d->CBAR_ROTACION->setCurrentIndex(0);
    d->DES_ROTACION->setCurrentIndex(0);
    Selecciona_Combo(d->CBAR_MW, QStringLiteral("0"), true);
    Selecciona_Combo(d->CBAR_MH, QStringLiteral("1"), true);
    Selecciona_Combo(d->DES_MW, QStringLiteral("1"), true);
    Selecciona_Combo(d->DES_MH, QStringLiteral("2"), true);
}

void manETIQUETA::GEN_BOLD_Click()
{
    QFont letra = d->GEN_BOLD->font();
    letra.setBold(d->GEN_BOLD->isChecked());
    d->GEN_BOLD->setFont(letra);
}

bool manETIQUETA::Valida_Campos()
{
    const std::pair<QLineEdit*, int> largos[] = {{d->GEN_PUNTOS, 2}, {d->CBAR_TPO, 1}, {d->CBAR_ALTO, 3}, {d->DES_TPO, 1},
                                                 {d->DES_FONT, 3}};
    const QString mensajes[] = {
        QStringLiteral("El valor en el campo de puntos debe tener los dos dígitos, porfavor ingrese un valor correcto."),
        QStringLiteral("El valor en el tipo de barras debe tener un dígito, porfavor ingrese un valor correcto."),
        QStringLiteral("El valor en el alto de barras, debe tener los tres dígitos, porfavor ingrese un valor correcto."),
        QStringLiteral("El valor en el tipo de font para la descripción debe tener un dígito, porfavor ingrese un valor "
                       "correcto."),
        QStringLiteral("El valor en el font de la descripción, debe tener los tres dígitos, porfavor ingrese un valor "
                       "correcto.")};
    for (size_t i = 0; i < std::size(largos); ++i) {
        const auto& [caja, largo] = largos[i];
        if (Cuenta_Caracteres(caja->text()) == largo) continue;
        Muestra_Error(mensajes[i]);
        caja->setFocus();
        return false;
    }
    return true;
}
