#include "general/manCLIENTE_OMISION.h"

#include "frame/Codigos.h"
#include "frame/Conexion.h"
#include "frame/Entradas.h"
#include "frame/FormaLista.h"
#include "frame/Inicio.h"
#include "frame/Literales.h"
#include "frame/Posicion.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"
#include "general/lisCLASE_CLIENTE.h"
#include "general/lisCONDICION_PAGO.h"
#include "general/lisMONEDA.h"
#include "general/lisNIVEL_PRECIO.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <array>
#include <memory>

QString Omision_LIMITE_CREDITO_CLIENTE;
QString Omision_EXENTO_IVA;
QString Omision_IVA_EN_PRECIO;
QString Omision_UBICACION_CLIENTE;
QString Omision_TIPO_CLIENTE;
QString Omision_DESCUENTO_CLIENTE;
QString Omision_CODIGO_CLASE;
QString Omision_CODIGO_MONEDA;
QString Omision_CODIGO_NIVEL_PRECIO;
QString Omision_CODIGO_CONDICION;
QString Omision_PAGA_EN_CHEQUES;
QString Omision_GENERO_PERSONA;
QString Omision_ESTADO_CIVIL;

namespace {

constexpr int Total_Codigos = 4;
constexpr int Total_Campos = 13;

// The row's columns, numbered 1 to 13 in this order by the readers.
void Agrega_Lectura_Fila()
{
    Agrega_SQL(QStringLiteral("Select LIMITE_CREDITO_CLIENTE"));
    for (const char* columna : {"EXENTO_IVA", "IVA_EN_PRECIO", "UBICACION_CLIENTE", "TIPO_CLIENTE", "DESCUENTO_CLIENTE",
                                "CODIGO_CLASE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION", "PAGA_EN_CHEQUES",
                                "GENERO_PERSONA", "ESTADO_CIVIL"})
        Agrega_SQL(QStringLiteral("     , ") + QLatin1String(columna));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_OMISION"));
}

// The code boxes: caption, description query (the company goes between its two halves) and the
// caption label's place in twips.
struct Definicion_Codigo {
    const char* campo;
    const char* etiqueta;
    const char* consulta;
    const char* columna_codigo;
    int arriba_etiqueta;
    int arriba_caja;
    int alto_caja;
};
const Definicion_Codigo Codigos[Total_Codigos] = {
    {"CODIGO_CLASE", "Clase de cliente:", "Select DESCRIPCION_CLASE From GN_CLASE_CLIENTE Where CODIGO_EMPRESA = ",
     " And CODIGO_CLASE = ", 450, 660, 255},
    {"CODIGO_MONEDA", "Moneda :", "Select DESCRIPCION_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = ", " And CODIGO_MONEDA = ",
     960, 1170, 285},
    {"CODIGO_NIVEL_PRECIO", "Nivel de precio :",
     "Select DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO Where CODIGO_EMPRESA = ", " And CODIGO_NIVEL_PRECIO = ", 1500, 1710,
     285},
    {"CODIGO_CONDICION", "Condición de pago :", "Select DESCRIPCION_CONDICION From GN_CONDICION_PAGO Where CODIGO_EMPRESA = ",
     " And CODIGO_CONDICION = ", 2040, 2250, 285},
};

// The pick list of each code box, by its index.
std::unique_ptr<FormaLista> Crea_Lista(int indice, QWidget* padre)
{
    switch (indice) {
    case 0: return std::make_unique<lisCLASE_CLIENTE>(padre);
    case 1: return std::make_unique<lisMONEDA>(padre);
    case 2: return std::make_unique<lisNIVEL_PRECIO>(padre);
    case 3: return std::make_unique<lisCONDICION_PAGO>(padre);
    default: return nullptr;
    }
}

void Coloca(QWidget* control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(Pixeles(izquierda), Pixeles(arriba), Pixeles(ancho), std::max(Pixeles(alto), control->sizeHint().height()));
}

}  // namespace

void Lee_Cliente_Omision()
{
    std::array<QString*, Total_Campos> variables{
        &Omision_LIMITE_CREDITO_CLIENTE, &Omision_EXENTO_IVA,          &Omision_IVA_EN_PRECIO,
        &Omision_UBICACION_CLIENTE,      &Omision_TIPO_CLIENTE,        &Omision_DESCUENTO_CLIENTE,
        &Omision_CODIGO_CLASE,           &Omision_CODIGO_MONEDA,       &Omision_CODIGO_NIVEL_PRECIO,
        &Omision_CODIGO_CONDICION,       &Omision_PAGA_EN_CHEQUES,     &Omision_GENERO_PERSONA,
        &Omision_ESTADO_CIVIL};
    Agrega_Lectura_Fila();
    // A failed read counts as no row: another company's values must not survive it.
    const bool hay_fila = Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    for (int i = 0; i < Total_Campos; ++i)
        *variables[static_cast<size_t>(i)] = hay_fila ? Formatea_Campo(i + 1) : QString();
}

struct manCLIENTE_OMISION::Privado {
    QLineEdit* LIMITE_CREDITO_CLIENTE = nullptr;
    QComboBox* EXENTO_IVA = nullptr;
    QComboBox* IVA_EN_PRECIO = nullptr;
    QComboBox* PAGA_EN_CHEQUES = nullptr;
    QComboBox* UBICACION_CLIENTE = nullptr;
    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QComboBox* TIPO_CLIENTE = nullptr;
    QComboBox* GENERO_PERSONA = nullptr;
    QComboBox* ESTADO_CIVIL = nullptr;
    // Code boxes 0 to 3: the box, its caption label, its description and its list button.
    std::array<QLineEdit*, Total_Codigos> caja{};
    std::array<QLabel*, Total_Codigos> lbl{};
    std::array<QLabel*, Total_Codigos> des{};
    std::array<QLabel*, Total_Codigos> CONLIS{};
};

manCLIENTE_OMISION::manCLIENTE_OMISION(QWidget* parent) : FormaEditor(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("manCLIENTE_OMISION"));
    setWindowTitle(QStringLiteral("Características en nuevos clientes"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Pixeles(8385), Pixeles(4455));

    auto etiqueta = [this](const QString& nombre, const QString& texto, QWidget* campo, int izquierda, int arriba, int ancho) {
        auto* lbl = new QLabel(texto, this);
        lbl->setObjectName(nombre);
        lbl->setBuddy(campo);
        lbl->setAutoFillBackground(true);
        QPalette p = lbl->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Dark));
        p.setColor(QPalette::WindowText, p.color(QPalette::Base));
        lbl->setPalette(p);
        Coloca(lbl, izquierda, arriba, ancho, 195);
        return lbl;
    };
    auto titulo = [this](const QString& nombre, const QString& texto, int izquierda, int ancho, int regla_desde, int regla_hasta) {
        auto* lbl = new QLabel(texto, this);
        lbl->setObjectName(nombre);
        Coloca(lbl, izquierda, 90, ancho, 195);
        // The engraved rule after the heading.
        auto* regla = new QFrame(this);
        regla->setFrameShape(QFrame::HLine);
        regla->setFrameShadow(QFrame::Sunken);
        regla->setGeometry(Pixeles(regla_desde), Pixeles(300), Pixeles(regla_hasta - regla_desde), Pixeles(45));
    };
    auto combo = [this, &etiqueta](const char* nombre, const char* texto, int izquierda, int arriba_etiqueta, int ancho_etiqueta,
                                   int arriba, int ancho) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nombre));
        c->setEditable(false);
        Coloca(c, izquierda, arriba, ancho, 315);
        etiqueta(QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(texto), c, izquierda, arriba_etiqueta,
                 ancho_etiqueta);
        return c;
    };
    auto numero = [this, &etiqueta](const char* nombre, const char* texto, int arriba_etiqueta, int arriba, int largo,
                                    int decimales) {
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QLatin1String(nombre));
        caja->setFrame(false);
        caja->setMaxLength(largo);
        caja->setAlignment(Qt::AlignRight);
        Opciones_Numero o;
        o.decimales = decimales;
        o.miles = decimales == 2;
        Configura_Numero(caja, o);
        Coloca(caja, 210, arriba, 2835, 255);
        etiqueta(QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(texto), caja, 210, arriba_etiqueta, 2835);
        return caja;
    };

    titulo(QStringLiteral("lblFACTURAS"), QStringLiteral("Información para facturas"), 60, 1845, 1950, 3050);
    titulo(QStringLiteral("lblCATEGORIA"), QStringLiteral("Categoría"), 3510, 765, 4320, 8250);

    // Created in the tab order.
    d->LIMITE_CREDITO_CLIENTE = numero("LIMITE_CREDITO_CLIENTE", "Límite crédito :", 450, 660, 20, 2);
    // On entry the limit drops its thousands separators, so that it can be typed over.
    d->LIMITE_CREDITO_CLIENTE->installEventFilter(this);
    d->EXENTO_IVA = combo("EXENTO_IVA", "Exento IVA :", 210, 960, 2835, 1140, 2865);
    d->IVA_EN_PRECIO = combo("IVA_EN_PRECIO", "IVA en precio :", 210, 1500, 2835, 1680, 2865);
    d->PAGA_EN_CHEQUES = combo("PAGA_EN_CHEQUES", "Maneja cheque :", 210, 2040, 2835, 2220, 2865);
    d->UBICACION_CLIENTE = combo("UBICACION_CLIENTE", "Ubicación :", 210, 2580, 2835, 2760, 2865);
    d->DESCUENTO_CLIENTE = numero("DESCUENTO_CLIENTE", "% Descuento :", 3120, 3330, 7, 3);

    QFont letra_descripcion(QStringLiteral("Arial"));
    letra_descripcion.setPointSizeF(8.25);
    for (int i = 0; i < Total_Codigos; ++i) {
        const auto& def = Codigos[i];
        const size_t k = static_cast<size_t>(i);
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QLatin1String(def.campo));
        caja->setFrame(false);
        caja->setMaxLength(5);
        Teclea_Mayusculas(caja, true);
        caja->installEventFilter(this);
        Coloca(caja, 3720, def.arriba_caja, 855, def.alto_caja);
        auto* des = new QLabel(this);
        des->setObjectName(QStringLiteral("des") + QLatin1String(def.campo));
        des->setTextFormat(Qt::PlainText);
        des->setAutoFillBackground(true);
        QPalette p = des->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        p.setColor(QPalette::WindowText, p.color(QPalette::Text));
        des->setPalette(p);
        des->setFont(letra_descripcion);
        des->installEventFilter(this);
        Coloca(des, 4590, def.arriba_caja, 3645, def.alto_caja);
        auto* lbl = etiqueta(QStringLiteral("lbl") + QLatin1String(def.campo), QString::fromUtf8(def.etiqueta), caja, 3720,
                             def.arriba_etiqueta, 4515);
        lbl->installEventFilter(this);
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("CONLIS"));
        imagen->setAccessibleName(QStringLiteral("CONLIS(%1)").arg(i));
        imagen->setProperty("Index", i);
        imagen->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(12, 9));
        imagen->setFixedSize(Pixeles(180), Pixeles(135));
        imagen->installEventFilter(this);
        d->caja[k] = caja;
        d->lbl[k] = lbl;
        d->des[k] = des;
        d->CONLIS[k] = imagen;
        connect(caja, &QLineEdit::textChanged, this, [this, i] { Busca_Descripcion(i); });
    }

    d->TIPO_CLIENTE = combo("TIPO_CLIENTE", "Tipo :", 3720, 2580, 4515, 2760, 4545);
    d->GENERO_PERSONA = combo("GENERO_PERSONA", "Género :", 3720, 3120, 2205, 3300, 2235);
    d->ESTADO_CIVIL = combo("ESTADO_CIVIL", "Estado civil :", 6000, 3120, 2235, 3300, 2265);
    connect(d->TIPO_CLIENTE, &QComboBox::currentIndexChanged, this, [this] { TIPO_CLIENTE_Click(); });

    Crea_Botones([this](const QString& clave) { Botones_ButtonClick(clave); });
    Botones->setGeometry(Pixeles(5730), Pixeles(3840), Pixeles(2520), std::max(Pixeles(330), Botones->sizeHint().height()));

    Estado_Inicial();
    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

manCLIENTE_OMISION::~manCLIENTE_OMISION() = default;

// ---------------------------------------------------------------------------------------------
// Loading, activation, closing

void manCLIENTE_OMISION::Define_campos()
{
    Asigna_Listas_Fijas({
        {d->EXENTO_IVA, {QStringLiteral("S: Si"), QStringLiteral("N: No")}},
        {d->IVA_EN_PRECIO, {QStringLiteral("S: Si"), QStringLiteral("N: No")}},
        {d->PAGA_EN_CHEQUES, {QStringLiteral("S: Si"), QStringLiteral("N: No")}},
        {d->UBICACION_CLIENTE, {QStringLiteral("L: Local"), QStringLiteral("E: Exportación")}},
        {d->TIPO_CLIENTE, {QStringLiteral("I: Persona Individual"), QStringLiteral("E: Empresa privada"),
                           QStringLiteral("G: Entidad gubernamental")}},
        {d->GENERO_PERSONA, {QStringLiteral("M: Masculino"), QStringLiteral("F: Femenino")}},
        {d->ESTADO_CIVIL, {QStringLiteral("C: Casado"), QStringLiteral("S: Soltero"), QStringLiteral("O: Otro")}},
    });
}

void manCLIENTE_OMISION::Alinea_Controles()
{
    for (int i = 0; i < Total_Codigos; ++i) {
        const size_t k = static_cast<size_t>(i);
        Coloca_CONLIS(d->lbl[k], d->CONLIS[k]);
        d->CONLIS[k]->raise();
    }
}

void manCLIENTE_OMISION::Estado_Inicial()
{
    d->LIMITE_CREDITO_CLIENTE->setText(QStringLiteral("0.00"));
    d->DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
    for (QComboBox* combo : {d->EXENTO_IVA, d->IVA_EN_PRECIO, d->PAGA_EN_CHEQUES, d->UBICACION_CLIENTE, d->TIPO_CLIENTE,
                             d->GENERO_PERSONA, d->ESTADO_CIVIL}) {
        QSignalBlocker bloqueo(combo);
        combo->setCurrentIndex(-1);
    }
    for (QLineEdit* caja : d->caja) caja->clear();
    // No type chosen yet: nothing keeps gender and civil status closed.
    d->GENERO_PERSONA->setEnabled(true);
    d->ESTADO_CIVIL->setEnabled(true);
}

void manCLIENTE_OMISION::Leer_Param()
{
    Agrega_Lectura_Fila();
    if (!Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa())) return;
    // Every field is taken before any code is shown: showing a code runs its description query,
    // which replaces the shared result set.
    std::array<QString, Total_Campos + 1> campo;
    for (int i = 1; i <= Total_Campos; ++i) campo[static_cast<size_t>(i)] = Formatea_Campo(i);
    d->LIMITE_CREDITO_CLIENTE->setText(campo[1]);
    Selecciona_Combo(d->EXENTO_IVA, campo[2].trimmed(), true);
    Selecciona_Combo(d->IVA_EN_PRECIO, campo[3].trimmed(), true);
    Selecciona_Combo(d->UBICACION_CLIENTE, campo[4].trimmed(), true);
    // The type decides first whether gender and civil status may hold a value.
    Selecciona_Combo(d->TIPO_CLIENTE, campo[5].trimmed(), true);
    TIPO_CLIENTE_Click();
    d->DESCUENTO_CLIENTE->setText(campo[6]);
    Selecciona_Combo(d->PAGA_EN_CHEQUES, campo[11].trimmed(), true);
    Selecciona_Combo(d->GENERO_PERSONA, campo[12].trimmed(), true);
    Selecciona_Combo(d->ESTADO_CIVIL, campo[13].trimmed(), true);
    for (int i = 0; i < Total_Codigos; ++i) {
        QLineEdit* caja = d->caja[static_cast<size_t>(i)];
        const QString codigo = campo[static_cast<size_t>(7 + i)];
        // Kept aside in the box's tag, as the reading order requires.
        caja->setProperty("Tag", codigo);
    }
    for (int i = 0; i < Total_Codigos; ++i) {
        QLineEdit* caja = d->caja[static_cast<size_t>(i)];
        const QString codigo = caja->property("Tag").toString();
        // Codes are char columns: their padding is no part of what the user typed.
        QString sin_relleno = codigo;
        while (sin_relleno.endsWith(QLatin1Char(' '))) sin_relleno.chop(1);
        if (caja->text() == sin_relleno) Busca_Descripcion(i);  // the company may have changed
        else caja->setText(sin_relleno);
    }
}

void manCLIENTE_OMISION::Refresh_data()
{
    if (!Cargada()) return;
    Estado_Inicial();
    Leer_Param();
    Modo_Forma = 3;
    Lee_Cliente_Omision();
}

// ---------------------------------------------------------------------------------------------
// Code boxes

void manCLIENTE_OMISION::Busca_Descripcion(int indice)
{
    const size_t k = static_cast<size_t>(indice);
    const QString codigo = d->caja[k]->text();
    if (codigo.isEmpty()) {
        d->des[k]->clear();
        return;
    }
    // Bound values: a code being typed may hold anything, and only the save warns about it.
    const QString empresa = Empresa_Actual();
    const bool hay = Abre_Consulta_Parametros(QLatin1String(Codigos[indice].consulta) + QStringLiteral("$1")
                                                  + QLatin1String(Codigos[indice].columna_codigo) + QStringLiteral("$2"),
                                              {empresa, codigo});
    d->des[k]->setText(hay ? Formatea_Campo(1) : QString());
}

void manCLIENTE_OMISION::CONLIS_DblClick(int indice)
{
    if (indice < 0 || indice >= Total_Codigos) return;
    std::unique_ptr<FormaLista> lista = Crea_Lista(indice, this);
    QStringList valores;
    if (!Elige_De_Lista(*lista, valores) || valores.isEmpty()) return;
    QString codigo = valores.first();
    while (codigo.endsWith(QLatin1Char(' '))) codigo.chop(1);
    d->caja[static_cast<size_t>(indice)]->setText(codigo);
}

bool manCLIENTE_OMISION::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (objeto == d->LIMITE_CREDITO_CLIENTE) {
        if (tipo == QEvent::FocusIn && !d->LIMITE_CREDITO_CLIENTE->text().isEmpty()) {
            QString texto = d->LIMITE_CREDITO_CLIENTE->text();
            texto.remove(QLatin1Char(','));
            d->LIMITE_CREDITO_CLIENTE->setText(Formatea_Texto_Numero(texto, QStringLiteral("##############0.00")));
        }
        return false;
    }
    if (tipo != QEvent::MouseButtonDblClick && tipo != QEvent::KeyPress) return false;
    for (int i = 0; i < Total_Codigos; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (tipo == QEvent::MouseButtonDblClick
            && (objeto == d->caja[k] || objeto == d->des[k] || objeto == d->lbl[k] || objeto == d->CONLIS[k])) {
            CONLIS_DblClick(i);
            return true;
        }
        if (tipo == QEvent::KeyPress && objeto == d->caja[k]) {
            auto* k_evento = static_cast<QKeyEvent*>(evento);
            if (Codigo_Tecla_Evento(k_evento) == Tecla_F4 && !(Estado_Shift_Evento(k_evento) & 1)) {
                CONLIS_DblClick(i);
                return true;
            }
        }
    }
    return false;
}

void manCLIENTE_OMISION::TIPO_CLIENTE_Click()
{
    const bool individual = Extrae_Codigo(d->TIPO_CLIENTE).trimmed() == QLatin1String("I");
    d->GENERO_PERSONA->setEnabled(individual);
    d->ESTADO_CIVIL->setEnabled(individual);
    if (!individual) {
        d->GENERO_PERSONA->setCurrentIndex(-1);
        d->ESTADO_CIVIL->setCurrentIndex(-1);
    }
}

// ---------------------------------------------------------------------------------------------
// Keys and saving

void manCLIENTE_OMISION::Form_KeyDown(int& tecla, int shift)
{
    if (Teclas_Aceptar_Cancelar(tecla, shift, [this](const QString& clave) { Botones_ButtonClick(clave); })) return;
}

void manCLIENTE_OMISION::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Cancelar")) {
        Cierra_Forma(this);
        return;
    }
    if (clave != QLatin1String("Aceptar")) return;
    if (Graba()) Lee_Cliente_Omision();
}

bool manCLIENTE_OMISION::Graba()
{
    QWidget* requeridos[] = {d->LIMITE_CREDITO_CLIENTE, d->EXENTO_IVA, d->IVA_EN_PRECIO,   d->PAGA_EN_CHEQUES,
                             d->UBICACION_CLIENTE,      d->DESCUENTO_CLIENTE, d->caja[0], d->caja[1],
                             d->caja[3],                d->TIPO_CLIENTE};
    for (QWidget* control : requeridos) {
        QString mensaje;
        if (Valida_Requerido(control, nullptr, 0, false, mensaje, false)) return false;
    }
    auto codigo = [](QComboBox* combo) { return Convierte_Texto_SQL(Extrae_Codigo(combo).trimmed()); };
    // The row's columns after the company, each with its value.
    const std::pair<const char*, QString> valores[] = {
        {"LIMITE_CREDITO_CLIENTE", Convierte_Numero_SQL(d->LIMITE_CREDITO_CLIENTE->text())},
        {"EXENTO_IVA", codigo(d->EXENTO_IVA)},
        {"IVA_EN_PRECIO", codigo(d->IVA_EN_PRECIO)},
        {"PAGA_EN_CHEQUES", codigo(d->PAGA_EN_CHEQUES)},
        {"UBICACION_CLIENTE", codigo(d->UBICACION_CLIENTE)},
        {"DESCUENTO_CLIENTE", Convierte_Numero_SQL(d->DESCUENTO_CLIENTE->text())},
        {"CODIGO_CLASE", Convierte_Texto_SQL(d->caja[0])},
        {"CODIGO_MONEDA", Convierte_Texto_SQL(d->caja[1])},
        {"CODIGO_NIVEL_PRECIO", Convierte_Texto_SQL(d->caja[2])},
        {"CODIGO_CONDICION", Convierte_Texto_SQL(d->caja[3])},
        {"TIPO_CLIENTE", codigo(d->TIPO_CLIENTE)},
        {"GENERO_PERSONA", codigo(d->GENERO_PERSONA)},
        {"ESTADO_CIVIL", codigo(d->ESTADO_CIVIL)},
    };
    // The company of the moment of the save: one row per company, inserted the first time and
    // changed afterwards.
    QStringList columnas{QStringLiteral("CODIGO_EMPRESA")};
    for (const auto& [columna, valor] : valores) columnas << QLatin1String(columna);
    Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_OMISION (") + columnas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa());
    for (const auto& [columna, valor] : valores) Agrega_SQL(QStringLiteral("        , ") + valor);
    Agrega_SQL(QStringLiteral("       )"));
    Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA) Do Update"));
    bool primero = true;
    for (const auto& [columna, valor] : valores) {
        const QString nombre = QLatin1String(columna);
        Agrega_SQL((primero ? QStringLiteral("   Set ") : QStringLiteral("     , ")) + nombre.leftJustified(22)
                   + QStringLiteral(" = Excluded.") + nombre);
        primero = false;
    }
    return Ejecuta_SQL(QString());
}
