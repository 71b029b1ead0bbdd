#include "labels/manETIQUETA.h"

#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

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
    // The controls of one record of the label, the barcode's (CBAR) or the description's (DES).
    struct Registro {
        QGroupBox* marco = nullptr;
        QComboBox* ROTACION = nullptr;
        QLineEdit* TPO = nullptr;
        QLabel* lblTPO = nullptr;
        QComboBox* MW = nullptr;
        QComboBox* MH = nullptr;
        QLineEdit* tamano = nullptr;  // CBAR_ALTO or DES_FONT
        QLabel* lbl_tamano = nullptr;
        QLineEdit* Y = nullptr;
        QLineEdit* X = nullptr;
    };
    QRadioButton* GEN_COM1 = nullptr;
    QRadioButton* GEN_LPT1 = nullptr;
    QLineEdit* GEN_PUNTOS = nullptr;
    QCheckBox* GEN_BOLD = nullptr;
    QCheckBox* GEN_FEED = nullptr;
    QCheckBox* GEN_DOBLE = nullptr;
    Registro CBAR;
    Registro DES;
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
    auto registro = [&](Privado::Registro& r, const QString& p, const char* titulo, const char* nombre_tamano,
                        const char* titulo_tamano, const char* tipo, const char* tamano, const char* fila) {
        r.marco = new QGroupBox(QString::fromUtf8(titulo), contenido);
        r.marco->setObjectName(QStringLiteral("fra") + p);
        const auto nombre = [&p](const char* sufijo) { return QString(p + QLatin1String(sufijo)).toLatin1(); };
        r.ROTACION = lista(r.marco, nombre("_ROTACION").constData());
        r.TPO = caja(r.marco, nombre("_TPO").constData(), tipo, 1);
        r.MW = lista(r.marco, nombre("_MW").constData());
        r.MH = lista(r.marco, nombre("_MH").constData());
        r.tamano = caja(r.marco, nombre_tamano, tamano, 3);
        r.Y = caja(r.marco, nombre("_Y").constData(), fila, 4);
        r.X = caja(r.marco, nombre("_X").constData(), "10", 4);
        r.lblTPO = etiqueta(r.marco, QStringLiteral("lbl") + p + QStringLiteral("_TPO"), "Tipo :");
        r.lbl_tamano = etiqueta(r.marco, QStringLiteral("lbl") + QLatin1String(nombre_tamano), titulo_tamano);
        const auto lbl = [&](const char* sufijo, const char* texto) {
            return etiqueta(r.marco, QStringLiteral("lbl") + p + QLatin1String(sufijo), texto);
        };
        auto* rejilla = new QGridLayout(r.marco);
        rejilla->addLayout(Par(lbl("_ROTACION", "Rotación :"), r.ROTACION), 0, 0);
        rejilla->addLayout(Par(r.lblTPO, r.TPO), 0, 1);
        rejilla->addLayout(Par(lbl("_MW", "Multiplicador ancho :"), r.MW), 1, 0, 1, 2);
        rejilla->addLayout(Par(lbl("_MH", "Multiplicador alto :"), r.MH), 2, 0, 1, 2);
        rejilla->addLayout(Par(r.lbl_tamano, r.tamano), 3, 0, 1, 2);
        rejilla->addLayout(Par(lbl("_Y", "Eje = y ( Filas ) :"), r.Y), 4, 0, 1, 2);
        rejilla->addLayout(Par(lbl("_X", "Eje = x ( Columnas ) :"), r.X), 5, 0, 1, 2);
    };
    registro(d->CBAR, QStringLiteral("CBAR"), "Info. Código de barras", "CBAR_ALTO", "Alto de barras :", "E", "000", "0");
    registro(d->DES, QStringLiteral("DES"), "Info. Descripción", "DES_FONT", "Font :", "9", "A08", "50");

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
    rejilla->addWidget(d->CBAR.marco, 1, 0, 2, 1);
    rejilla->addWidget(d->DES.marco, 1, 1, 2, 1);
    rejilla->addWidget(prueba, 1, 2);
    rejilla->addWidget(dispositivo, 2, 2, Qt::AlignTop);

    Crea_Barra();
    Coloca_Contenido(contenido);

    for (QWidget* campo : std::initializer_list<QWidget*>{
             d->GEN_LPT1, d->GEN_COM1, d->GEN_DOBLE, d->GEN_FEED, d->GEN_BOLD, d->GEN_PUNTOS, d->CBAR.X, d->CBAR.Y,
             d->CBAR.tamano, d->CBAR.MH, d->CBAR.MW, d->CBAR.ROTACION, d->CBAR.TPO, d->DES.X, d->DES.Y, d->DES.tamano,
             d->DES.MH, d->DES.MW, d->DES.ROTACION, d->DES.TPO, DEMO_CANTIDAD, DEMO_DESCRIPCION, DEMO_CBAR})
        Agrega_Campo(campo);
    for (QLineEdit* c : {d->GEN_PUNTOS, d->CBAR.TPO, d->CBAR.tamano, d->CBAR.Y, d->CBAR.X, d->DES.TPO, d->DES.tamano,
                         d->DES.Y, d->DES.X, DEMO_CBAR, DEMO_DESCRIPCION, DEMO_CANTIDAD})
        Selecciona_Al_Entrar(c);

    d->Tip[0] = Nueva_Imagen_Tip(d->CBAR.marco, 0, QStringLiteral("A-T: Barras y código; a-z: Barras; E=Recomendado"));
    d->Tip[1] = Nueva_Imagen_Tip(d->DES.marco, 1, QStringLiteral("0-9: Fonts; 9=Recomendado"));
    d->Tip[2] = Nueva_Imagen_Tip(d->DES.marco, 2,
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
    Sigue_Etiqueta(d->CBAR.lblTPO, d->Tip[0]);
    Sigue_Etiqueta(d->DES.lblTPO, d->Tip[1]);
    Sigue_Etiqueta(d->DES.lbl_tamano, d->Tip[2]);
    Sigue_Etiqueta(d->lblPUNTOS, d->Tip[3]);
}

void manETIQUETA::Llena_combos()
{
    QStringList digitos;
    for (int i = 0; i <= 9; ++i) digitos << QString::number(i);
    const std::pair<QComboBox*, const QStringList*> listas[] = {
        {d->CBAR.ROTACION, &Rotaciones}, {d->DES.ROTACION, &Rotaciones}, {d->CBAR.MW, &digitos},
        {d->CBAR.MH, &digitos},          {d->DES.MW, &digitos},          {d->DES.MH, &digitos}};
    for (const auto& [lista, elementos] : listas) {
        QSignalBlocker bloqueo(lista);
        lista->clear();
        lista->addItems(*elementos);
    }
    d->CBAR.ROTACION->setCurrentIndex(0);
    d->DES.ROTACION->setCurrentIndex(0);
    Selecciona_Combo(d->CBAR.MW, QStringLiteral("0"), true);
    Selecciona_Combo(d->CBAR.MH, QStringLiteral("1"), true);
    Selecciona_Combo(d->DES.MW, QStringLiteral("1"), true);
    Selecciona_Combo(d->DES.MH, QStringLiteral("2"), true);
}

void manETIQUETA::GEN_BOLD_Click()
{
    QFont letra = d->GEN_BOLD->font();
    letra.setBold(d->GEN_BOLD->isChecked());
    d->GEN_BOLD->setFont(letra);
}

bool manETIQUETA::Valida_Campos()
{
    const std::pair<QLineEdit*, int> largos[] = {{d->GEN_PUNTOS, 2}, {d->CBAR.TPO, 1}, {d->CBAR.tamano, 3}, {d->DES.TPO, 1},
                                                 {d->DES.tamano, 3}};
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
