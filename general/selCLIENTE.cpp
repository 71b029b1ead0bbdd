#include "general/selCLIENTE.h"

#include "frame/Conexion.h"
#include "frame/Decimal.h"
#include "frame/Dialogos.h"
#include "frame/Entradas.h"
#include "frame/FuenteRich.h"
#include "frame/Grid.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Literales.h"
#include "frame/Manejo_grid.h"
#include "frame/Posicion.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"
#include "general/lisCLASE_CLIENTE.h"
#include "general/lisCONDICION_PAGO.h"
#include "general/lisMONEDA.h"
#include "general/lisNIVEL_PRECIO.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace {

const QString Nota = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");
const QString Nota_Fuente = QStringLiteral("** Click derecho = Cambio de font");
constexpr int Maximo_Codigo = 2147483647;
constexpr int Banderas_Fuente = 65795;

enum Pestana { General = 0, Categoria = 1, Factura = 2, Observaciones = 3, Persona = 4, Empresa_Tab = 5, Descuento = 6 };

QString Empresa() { return Forma_Principal ? Forma_Principal->ID_EMPRESA() : QString(); }

// A drop-down list that tells when its list is opened (the remembered type of the type lists).
class ComboDespliega final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> Al_Desplegar;
    void showPopup() override
    {
        if (Al_Desplegar) Al_Desplegar();
        QComboBox::showPopup();
    }
};

// The code of an item "code: description" (or of a typed text), trimmed.
QString Codigo_Item(const QString& item)
{
    const auto dos_puntos = item.indexOf(QLatin1Char(':'));
    return (dos_puntos < 0 ? item : item.left(dos_puntos)).trimmed();
}

// Selects the item whose code is exactly the code; none when no item has it.
void Selecciona_Codigo(QComboBox* combo, const QString& codigo)
{
    int elegido = -1;
    const QString buscado = codigo.trimmed();
    for (int i = 0; i < combo->count() && elegido < 0 && !buscado.isEmpty(); ++i)
        if (Codigo_Item(combo->itemText(i)) == buscado) elegido = i;
    combo->setCurrentIndex(elegido);
}

// Shows a stored code in a list cell by its exact code ("V01" never lands on "V010"); a stored code
// the list no longer offers (an inactive seller) stays visible as text so that its row is kept.
void Muestra_Codigo_Celda(Grid* grid, const QString& codigo, int col, int fila)
{
    const QString buscado = codigo.trimmed();
    const QStringList items = grid->Lista_Combo(col, fila);
    for (int i = 0; i < items.size() && !buscado.isEmpty(); ++i) {
        if (Codigo_Item(items.at(i)) == buscado) {
            grid->Selecciona_Item_Combo(col, fila, i);
            return;
        }
    }
    grid->Selecciona_Item_Combo(col, fila, -1);
    if (grid->Tipo(col, fila) != Celda_Combo || grid->Formato(col, fila).combo_editable)
        grid->Asigna_Texto(col, fila, buscado);
}

// The code of a cell: list cells give the text before ":", free text is read whole and trimmed.
QString Codigo_Celda(Grid* grid, int col, int fila) { return Extrae_Codigo_Celda(grid, col, fila).trimmed(); }

QString Formato_Qt_Fecha() { return Formatea_Fecha_Usuario(QDate(2001, 12, 31)).startsWith(QLatin1String("31")) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"); }

// A date picker; one that may hold no date shows its lowest date as blank.
QDateEdit* Nueva_Fecha(QWidget* padre, const QString& nombre, bool admite_vacia)
{
    auto* fecha = new QDateEdit(padre);
    fecha->setObjectName(nombre);
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(Formato_Qt_Fecha());
    fecha->setMinimumDate(QDate(1900, 1, 1));
    fecha->setMaximumDate(QDate(9999, 12, 31));
    if (admite_vacia) {
        fecha->setSpecialValueText(QStringLiteral(" "));
        fecha->setDate(fecha->minimumDate());
    } else {
        fecha->setDate(QDate::currentDate());
    }
    return fecha;
}

bool Sin_Fecha(const QDateEdit* fecha) { return !fecha->specialValueText().isEmpty() && fecha->date() == fecha->minimumDate(); }

void Vacia_Fecha(QDateEdit* fecha) { fecha->setDate(fecha->minimumDate()); }

QString Texto_Fecha(const QDateEdit* fecha) { return Sin_Fecha(fecha) ? QString() : Formatea_Fecha_Usuario(fecha->date()); }

// A date as the literal the database reads ("Null" when the picker holds none).
QString Literal_Fecha(const QDateEdit* fecha) { return Convierte_Texto_SQL(Texto_Fecha(fecha), false, true); }

void Asigna_Fecha(QDateEdit* fecha, const QString& iso)
{
    const QDate valor = QDate::fromString(iso.left(10), Qt::ISODate);
    if (valor.isValid()) fecha->setDate(valor);
    else if (!fecha->specialValueText().isEmpty()) Vacia_Fecha(fecha);
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* amigo)
{
    auto* lbl = new QLabel(texto, padre);
    lbl->setObjectName(nombre);
    if (amigo) lbl->setBuddy(amigo);
    return lbl;
}

// The page of a tab control with a vertical layout of its own.
QVBoxLayout* Nueva_Pagina(QTabWidget* pestanas, const QString& titulo)
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    capa->setSpacing(2);
    pestanas->addTab(pagina, titulo);
    return capa;
}

// The list of addresses a mail is opened with: only "mailto:", each address kept whole inside the
// path so that nothing typed can add headers or another scheme.
QString Direccion_Correo(const QStringList& direcciones)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(direcciones.join(QLatin1Char(',')));
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace

struct selCLIENTE::Privado {
    QLineEdit* CODIGO_CLIENTE = nullptr;
    QLineEdit* NOMBRE_CORTO_CLIENTE = nullptr;
    QPlainTextEdit* NOMBRE_CLIENTE = nullptr;
    QLineEdit* TELEFONO_CLIENTE = nullptr;
    QLineEdit* FAX_CLIENTE = nullptr;
    QLineEdit* DIRECCION_CLIENTE = nullptr;
    QLineEdit* EMAIL_CLIENTE = nullptr;
    QLineEdit* WEBSITE_CLIENTE = nullptr;
    QLineEdit* LIMITE_CREDITO_CLIENTE = nullptr;
    QLineEdit* SALDO_CLIENTE = nullptr;
    QDateEdit* FECHA_INICIO_RELACION = nullptr;
    QComboBox* ESTADO_CLIENTE = nullptr;
    ComboDespliega* TIPO_CLIENTE = nullptr;
    std::array<QLineEdit*, 4> codigo{};        // CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION
    std::array<QLabel*, 4> des{};
    std::array<QLabel*, 4> lbl{};
    std::array<QLabel*, 4> CONLIS{};
    QComboBox* UBICACION_CLIENTE = nullptr;
    QComboBox* EXENTO_IVA = nullptr;
    QComboBox* IVA_EN_PRECIO = nullptr;
    QComboBox* PAGA_EN_CHEQUES = nullptr;
    QTextEdit* OBSERVACION_CLIENTE = nullptr;
    QComboBox* GENERO_PERSONA = nullptr;
    QComboBox* ESTADO_CIVIL = nullptr;
    QDateEdit* FECHA_NACIMIENTO = nullptr;
    QDateEdit* FECHA_ANIVERSARIO = nullptr;
    QLineEdit* NOMBRE_ESPOSO = nullptr;
    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QLabel* DESCUENTO_DISPOSITIVO = nullptr;
    QLabel* MAX_DESCUENTO = nullptr;
    ComboDespliega* TIPO_DISPOSITIVO = nullptr;
    QLabel* lblEMAIL_CLIENTE = nullptr;
    QLabel* lblWEBSITE_CLIENTE = nullptr;
    std::array<QLabel*, 3> MASK{};
    QLabel* lblNota = nullptr;

    // The new-client defaults of the company (empty when it has no row).
    std::map<QString, QString> omision;
    // The type shown when the type list was last opened (TIPO_CLIENTE.Tag).
    QString tipo_previo;
    // The device type shown when its list was last opened, and whether device cells changed since
    // the device lines were loaded or saved (TIPO_DISPOSITIVO.Tag, lblTIPO_DISPOSITIVO.Tag).
    QString dispositivo_previo;
    bool dispositivos_cambiados = false;
    // The device layout the grid has now.
    QString tipo_grid;
    // While adding, device lines of a type the user switched away from wait here: a client's
    // devices are written with the client, never before it exists.
    std::map<QString, std::vector<QStringList>> dispositivos_pendientes;
    // While the save runs, the grids' focus handlers leave the cursors as the save puts them.
    bool grabando = false;
    // A load in progress: no question, no immediate delete.
    bool cargando = false;

    QString Literal_Empresa() const { return Convierte_Texto_SQL(Empresa()); }
    QString Literal_Cliente() const { return Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed()); }
    QString Condicion() const
    {
        return QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_CLIENTE = ")
            + Literal_Cliente();
    }
    QString Omision(const char* columna) const
    {
        const auto it = omision.find(QLatin1String(columna));
        return it == omision.end() ? QString() : it->second;
    }
};

selCLIENTE::selCLIENTE(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selCLIENTE"), QStringLiteral("Clientes"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(10545), Pixeles(8550));
    Mantenimiento->setGeometry(Pixeles(5310), Pixeles(900), Pixeles(5175), Pixeles(7575));
    Agrega_Opcion(QStringLiteral("Correo"), QStringLiteral("(&b) Correo"), QStringLiteral("B"));
    Agrega_Opcion(QStringLiteral("Pagina"), QStringLiteral("Pág&ina"), QStringLiteral("I"));

    TABS = new QTabWidget(Mantenimiento);
    TABS->setObjectName(QStringLiteral("TABS"));
    TABS->tabBar()->installEventFilter(this);
    Agrega_Detalle(TABS, true);

    // General.
    QVBoxLayout* capa = Nueva_Pagina(TABS, QStringLiteral("General"));
    Campos_En(capa);
    d->CODIGO_CLIENTE = Agrega_Clave(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código :"), 10);
    {
        Opciones_Numero numero;
        numero.es_largo = true;
        Configura_Numero(d->CODIGO_CLIENTE, numero);
    }
    d->NOMBRE_CORTO_CLIENTE = Agrega_Texto(QStringLiteral("NOMBRE_CORTO_CLIENTE"), QStringLiteral("Nombre corto :"), 20, false);
    d->NOMBRE_CLIENTE = Agrega_Multilinea(QStringLiteral("NOMBRE_CLIENTE"), QStringLiteral("Nombre :"), 80, true);
    d->TELEFONO_CLIENTE = Agrega_Texto(QStringLiteral("TELEFONO_CLIENTE"), QStringLiteral("Teléfono :"), 30, false);
    d->FAX_CLIENTE = Agrega_Texto(QStringLiteral("FAX_CLIENTE"), QStringLiteral("Fax :"), 30, false);
    d->DIRECCION_CLIENTE = Agrega_Texto(QStringLiteral("DIRECCION_CLIENTE"), QStringLiteral("Dirección :"), 80, false);
    d->EMAIL_CLIENTE = Agrega_Texto(QStringLiteral("EMAIL_CLIENTE"), QStringLiteral("Dirección electrónica :"), 80, false);
    d->EMAIL_CLIENTE->setToolTip(QStringLiteral("Utilice DblClick para enviar correo electrónico a la dirección ingresada"));
    d->WEBSITE_CLIENTE = Agrega_Texto(QStringLiteral("WEBSITE_CLIENTE"), QStringLiteral("Página internet :"), 80, false);
    d->WEBSITE_CLIENTE->setToolTip(QStringLiteral("Utilice DblClick para navegar a la página ingresada"));
    {
        Opciones_Numero monto;
        monto.decimales = 2;
        monto.miles = true;
        d->LIMITE_CREDITO_CLIENTE =
            Agrega_Numero(QStringLiteral("LIMITE_CREDITO_CLIENTE"), QStringLiteral("Límite crédito :"), 20, monto, true);
    }
    d->SALDO_CLIENTE = Agrega_Lectura(QStringLiteral("SALDO_CLIENTE"), QStringLiteral("Saldo :"), 20);
    d->SALDO_CLIENTE->setText(QStringLiteral("0.00"));
    Campos_En(nullptr);
    d->FECHA_INICIO_RELACION = Nueva_Fecha(nullptr, QStringLiteral("FECHA_INICIO_RELACION"), false);
    d->MASK[0] = Etiqueta(nullptr, QStringLiteral("MASK"), QString(), nullptr);
    d->MASK[0]->setAccessibleName(QStringLiteral("MASK(0)"));
    capa->addWidget(Etiqueta(nullptr, QStringLiteral("lblFECHA_INICIO_RELACION"), QStringLiteral("Inicio relación :"),
                             d->FECHA_INICIO_RELACION));
    {
        auto* fila = new QHBoxLayout;
        fila->addWidget(d->FECHA_INICIO_RELACION);
        fila->addWidget(d->MASK[0], 1);
        capa->addLayout(fila);
    }
    Campos_En(capa);
    d->ESTADO_CLIENTE = Agrega_Estado(QStringLiteral("ESTADO_CLIENTE"), QStringLiteral("Estado :"));
    Campos_En(nullptr);
    capa->addStretch();
    d->lblEMAIL_CLIENTE = findChild<QLabel*>(QStringLiteral("lblEMAIL_CLIENTE"));
    d->lblWEBSITE_CLIENTE = findChild<QLabel*>(QStringLiteral("lblWEBSITE_CLIENTE"));
    for (QWidget* w : {static_cast<QWidget*>(d->EMAIL_CLIENTE), static_cast<QWidget*>(d->WEBSITE_CLIENTE),
                       static_cast<QWidget*>(d->lblEMAIL_CLIENTE), static_cast<QWidget*>(d->lblWEBSITE_CLIENTE)})
        w->installEventFilter(this);
    // The balance is the documents' own: whatever it holds is shown with two decimals.
    connect(d->SALDO_CLIENTE, &QLineEdit::textChanged, this, [this] {
        QLineEdit* saldo = d->SALDO_CLIENTE;
        const QSignalBlocker bloqueo(saldo);
        Formatea_Numero(saldo, 2, false, true);
    });

    // Categoría.
    capa = Nueva_Pagina(TABS, QStringLiteral("Categoría"));
    d->TIPO_CLIENTE = new ComboDespliega;
    d->TIPO_CLIENTE->addItems({QStringLiteral("I: Persona Individual"), QStringLiteral("E: Empresa privada"),
                               QStringLiteral("G: Entidad gubernamental")});
    capa->addWidget(Etiqueta(nullptr, QStringLiteral("lblTIPO_CLIENTE"), QStringLiteral("Tipo :"), d->TIPO_CLIENTE));
    d->TIPO_CLIENTE->setObjectName(QStringLiteral("TIPO_CLIENTE"));
    capa->addWidget(d->TIPO_CLIENTE);
    d->TIPO_CLIENTE->Al_Desplegar = [this] { TIPO_CLIENTE_DropDown(); };
    connect(d->TIPO_CLIENTE, &QComboBox::activated, this, [this] { TIPO_CLIENTE_Click(); });
    Campos_En(capa);
    const char* codigos[] = {"CODIGO_CLASE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION"};
    const char* titulos[] = {"Clase de cliente:", "Moneda :", "Nivel de precio :", "Condición de pago :"};
    for (size_t i = 0; i < 4; ++i) {
        const QString columna = QLatin1String(codigos[i]);
        QLineEdit* caja = Agrega_Texto(columna, QString::fromUtf8(titulos[i]), 5, false);
        d->codigo[i] = caja;
        d->lbl[i] = findChild<QLabel*>(QStringLiteral("lbl") + columna);
        d->des[i] = Etiqueta(nullptr, QStringLiteral("des") + columna, QString(), nullptr);
        d->des[i]->setFrameShape(QFrame::Panel);
        d->des[i]->setFrameShadow(QFrame::Sunken);
        capa->removeWidget(caja);
        auto* fila = new QHBoxLayout;
        fila->addWidget(caja);
        fila->addWidget(d->des[i], 1);
        capa->addLayout(fila);
        caja->setMaximumWidth(Pixeles(855));
        auto* imagen = new QLabel(d->lbl[i]->parentWidget());
        imagen->setObjectName(QStringLiteral("CONLIS"));
        imagen->setAccessibleName(QStringLiteral("CONLIS(%1)").arg(i));
        imagen->setProperty("Index", static_cast<int>(i));
        imagen->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(12, 12));
        imagen->setFixedSize(12, 12);
        imagen->setToolTip(QStringLiteral("Lista de valores con DblClick o F4"));
        d->lbl[i]->setContentsMargins(0, 0, 14, 0);
        d->CONLIS[i] = imagen;
        for (QWidget* w : {static_cast<QWidget*>(caja), static_cast<QWidget*>(d->des[i]), static_cast<QWidget*>(d->lbl[i]),
                           static_cast<QWidget*>(imagen)})
            w->installEventFilter(this);
        // Codes are typed in capitals; each change shows the code's description.
        connect(caja, &QLineEdit::textEdited, this, [caja](const QString& texto) {
            if (texto == texto.toUpper()) return;
            const int posicion = caja->cursorPosition();
            caja->setText(texto.toUpper());
            caja->setCursorPosition(posicion);
        });
        connect(caja, &QLineEdit::textChanged, this, [this, i] {
            static const char* const consultas[][3] = {
                {"Select DESCRIPCION_CLASE From GN_CLASE_CLIENTE Where CODIGO_EMPRESA = ", " And CODIGO_CLASE = ", ""},
                {"Select DESCRIPCION_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = ", " And CODIGO_MONEDA = ", ""},
                {"Select DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO Where CODIGO_EMPRESA = ", " And CODIGO_NIVEL_PRECIO = ", ""},
                {"Select DESCRIPCION_CONDICION From GN_CONDICION_PAGO Where CODIGO_EMPRESA = ", " And CODIGO_CONDICION = ", ""}};
            const QString texto = d->codigo[i]->text();
            if (texto.isEmpty()) {
                d->des[i]->clear();
                return;
            }
            d->des[i]->setText(Obtiene_Valor(QString::fromUtf8(consultas[i][0]) + d->Literal_Empresa()
                                             + QString::fromUtf8(consultas[i][1]) + Convierte_Texto_SQL(texto)));
        });
    }
    Campos_En(nullptr);
    d->UBICACION_CLIENTE = new QComboBox;
    d->UBICACION_CLIENTE->setObjectName(QStringLiteral("UBICACION_CLIENTE"));
    d->UBICACION_CLIENTE->addItems({QStringLiteral("L: Local"), QStringLiteral("E: Exportación")});
    capa->addWidget(Etiqueta(nullptr, QStringLiteral("lblUBICACION_CLIENTE"), QStringLiteral("Ubicación :"), d->UBICACION_CLIENTE));
    capa->addWidget(d->UBICACION_CLIENTE);
    capa->addStretch();

    // Inf. Factura.
    capa = Nueva_Pagina(TABS, QStringLiteral("Inf. Factura"));
    {
        auto* fila = new QHBoxLayout;
        auto agrega = [&fila, this](QComboBox*& combo, const char* nombre, const char* titulo) {
            combo = new QComboBox;
            combo->setObjectName(QLatin1String(nombre));
            combo->addItems({QStringLiteral("S: Si"), QStringLiteral("N: No")});
            auto* columna = new QVBoxLayout;
            columna->addWidget(Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(titulo), combo));
            columna->addWidget(combo);
            fila->addLayout(columna);
            Q_UNUSED(this);
        };
        agrega(d->EXENTO_IVA, "EXENTO_IVA", "Exento IVA :");
        agrega(d->IVA_EN_PRECIO, "IVA_EN_PRECIO", "IVA en precio :");
        agrega(d->PAGA_EN_CHEQUES, "PAGA_EN_CHEQUES", "Maneja cheque :");
        capa->addLayout(fila);
    }
    auto nuevo_grid = [this](QVBoxLayout* en, const QString& nombre, const QString& etiqueta, const QString& titulo) {
        auto* grid = new Grid;
        grid->setObjectName(nombre);
        en->addWidget(Etiqueta(nullptr, etiqueta, titulo, grid));
        en->addWidget(grid, 1);
        Q_UNUSED(this);
        return grid;
    };
    VENDEDORES = nuevo_grid(capa, QStringLiteral("VENDEDORES"), QStringLiteral("lblVENDEDORES"), QStringLiteral("Vendedores exclusivos :"));
    DIAS = nuevo_grid(capa, QStringLiteral("DIAS"), QStringLiteral("lblDIAS_PAGO"), QStringLiteral("Días de pago :"));
    NIT_CLIENTE = nuevo_grid(capa, QStringLiteral("NIT_CLIENTE"), QStringLiteral("lblNIT_CLIENTE"), QStringLiteral("N.I.T. disponibles :"));

    // Observaciones.
    capa = Nueva_Pagina(TABS, QStringLiteral("Observaciones"));
    d->OBSERVACION_CLIENTE = new QTextEdit;
    d->OBSERVACION_CLIENTE->setObjectName(QStringLiteral("OBSERVACION_CLIENTE"));
    d->OBSERVACION_CLIENTE->setAcceptRichText(true);
    d->OBSERVACION_CLIENTE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d->OBSERVACION_CLIENTE, &QWidget::customContextMenuRequested, this, [this] { OBSERVACION_CLIENTE_Fuente(); });
    capa->addWidget(Etiqueta(nullptr, QStringLiteral("lblOBSERVACIONES"), QStringLiteral("Observaciones"), d->OBSERVACION_CLIENTE));
    capa->addWidget(d->OBSERVACION_CLIENTE, 1);

    // Inf. Persona.
    capa = Nueva_Pagina(TABS, QStringLiteral("Inf. Persona"));
    {
        auto* fila = new QHBoxLayout;
        auto agrega = [&fila](QComboBox*& combo, const char* nombre, const char* titulo, const QStringList& items) {
            combo = new QComboBox;
            combo->setObjectName(QLatin1String(nombre));
            combo->addItems(items);
            auto* columna = new QVBoxLayout;
            columna->addWidget(Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(titulo), combo));
            columna->addWidget(combo);
            fila->addLayout(columna);
        };
        agrega(d->GENERO_PERSONA, "GENERO_PERSONA", "Género :", {QStringLiteral("M: Masculino"), QStringLiteral("F: Femenino")});
        agrega(d->ESTADO_CIVIL, "ESTADO_CIVIL", "Estado civil :",
               {QStringLiteral("C: Casado"), QStringLiteral("S: Soltero"), QStringLiteral("O: Otro")});
        capa->addLayout(fila);
    }
    d->FECHA_NACIMIENTO = Nueva_Fecha(nullptr, QStringLiteral("FECHA_NACIMIENTO"), true);
    d->FECHA_ANIVERSARIO = Nueva_Fecha(nullptr, QStringLiteral("FECHA_ANIVERSARIO"), true);
    for (int i = 1; i <= 2; ++i) {
        QDateEdit* fecha = i == 1 ? d->FECHA_NACIMIENTO : d->FECHA_ANIVERSARIO;
        d->MASK[static_cast<size_t>(i)] = Etiqueta(nullptr, QStringLiteral("MASK"), QString(), nullptr);
        d->MASK[static_cast<size_t>(i)]->setAccessibleName(QStringLiteral("MASK(%1)").arg(i));
        capa->addWidget(Etiqueta(nullptr, QStringLiteral("lbl") + fecha->objectName(),
                                 i == 1 ? QStringLiteral("Fecha de nacimiento :") : QStringLiteral("Fecha aniversario :"), fecha));
        auto* fila = new QHBoxLayout;
        fila->addWidget(fecha);
        fila->addWidget(d->MASK[static_cast<size_t>(i)], 1);
        capa->addLayout(fila);
    }
    d->NOMBRE_ESPOSO = new QLineEdit;
    d->NOMBRE_ESPOSO->setObjectName(QStringLiteral("NOMBRE_ESPOSO"));
    d->NOMBRE_ESPOSO->setMaxLength(80);
    d->NOMBRE_ESPOSO->setFrame(false);
    d->NOMBRE_ESPOSO->installEventFilter(this);
    capa->addWidget(Etiqueta(nullptr, QStringLiteral("lblNOMBRE_ESPOSO"), QStringLiteral("Nombre cónyuge :"), d->NOMBRE_ESPOSO));
    capa->addWidget(d->NOMBRE_ESPOSO);
    FECHAS = nuevo_grid(capa, QStringLiteral("FECHAS"), QStringLiteral("lblFECHAS"), QStringLiteral("Fechas importantes :"));

    // Inf. Empresa.
    capa = Nueva_Pagina(TABS, QStringLiteral("Inf. Empresa"));
    {
        auto* fila = new QHBoxLayout;
        CONTACTOS = new Grid;
        CONTACTOS->setObjectName(QStringLiteral("CONTACTOS"));
        fila->addWidget(Etiqueta(nullptr, QStringLiteral("lblCONTACTOS"), QStringLiteral("Contactos en la empresa :"), CONTACTOS));
        auto* tip = new QLabel;
        tip->setObjectName(QStringLiteral("Tip"));
        tip->setAccessibleName(QStringLiteral("Tip(0)"));
        tip->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(12, 12));
        tip->setToolTip(QStringLiteral("Click Derecho = prepara nuevo correo electrónico para contactos seleccionados."));
        fila->addWidget(tip);
        fila->addStretch();
        capa->addLayout(fila);
        capa->addWidget(CONTACTOS, 1);
    }

    // Desc.
    capa = Nueva_Pagina(TABS, QStringLiteral("Desc."));
    {
        auto* fila = new QHBoxLayout;
        d->DESCUENTO_CLIENTE = new QLineEdit;
        d->DESCUENTO_CLIENTE->setObjectName(QStringLiteral("DESCUENTO_CLIENTE"));
        d->DESCUENTO_CLIENTE->setMaxLength(7);
        d->DESCUENTO_CLIENTE->setFrame(false);
        d->DESCUENTO_CLIENTE->setAlignment(Qt::AlignRight);
        d->DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
        Opciones_Numero porcentaje;
        porcentaje.decimales = 3;
        Configura_Numero(d->DESCUENTO_CLIENTE, porcentaje);
        connect(d->DESCUENTO_CLIENTE, &QLineEdit::textChanged, this, [this] { Descuentos(); });
        fila->addWidget(Etiqueta(nullptr, QStringLiteral("lblDESCUENTO_CLIENTE"), QStringLiteral("General :       % "), d->DESCUENTO_CLIENTE));
        fila->addWidget(d->DESCUENTO_CLIENTE);
        auto* signo0 = Etiqueta(nullptr, QStringLiteral("SIGNO"), QStringLiteral("(+)"), nullptr);
        signo0->setAccessibleName(QStringLiteral("SIGNO(0)"));
        fila->addWidget(signo0);
        d->DESCUENTO_DISPOSITIVO = Etiqueta(nullptr, QStringLiteral("DESCUENTO_DISPOSITIVO"), QStringLiteral("0.000"), nullptr);
        fila->addWidget(Etiqueta(nullptr, QStringLiteral("lblDESCUENTO_DISPOSITIVO"), QStringLiteral("Dispositivo :    %"), nullptr));
        fila->addWidget(d->DESCUENTO_DISPOSITIVO);
        auto* signo1 = Etiqueta(nullptr, QStringLiteral("SIGNO"), QStringLiteral(" ="), nullptr);
        signo1->setAccessibleName(QStringLiteral("SIGNO(1)"));
        fila->addWidget(signo1);
        fila->addWidget(Etiqueta(nullptr, QStringLiteral("lblMAX_DESCUENTO"), QStringLiteral("Máximo en transacción :    %"), nullptr));
        d->MAX_DESCUENTO = Etiqueta(nullptr, QStringLiteral("MAX_DESCUENTO"), QStringLiteral("0.000"), nullptr);
        fila->addWidget(d->MAX_DESCUENTO);
        fila->addStretch();
        capa->addLayout(fila);
    }
    d->TIPO_DISPOSITIVO = new ComboDespliega;
    d->TIPO_DISPOSITIVO->setObjectName(QStringLiteral("TIPO_DISPOSITIVO"));
    capa->addWidget(Etiqueta(nullptr, QStringLiteral("lblTIPO_DISPOSITIVO"), QStringLiteral("Tipo de dispositivo para descuento :"),
                             d->TIPO_DISPOSITIVO));
    capa->addWidget(d->TIPO_DISPOSITIVO);
    d->TIPO_DISPOSITIVO->Al_Desplegar = [this] { TIPO_DISPOSITIVO_DropDown(); };
    connect(d->TIPO_DISPOSITIVO, &QComboBox::activated, this, [this] { TIPO_DISPOSITIVO_Click(); });
    DISPOSITIVOS = new Grid;
    DISPOSITIVOS->setObjectName(QStringLiteral("DISPOSITIVOS"));
    capa->addWidget(DISPOSITIVOS, 1);
    connect(DISPOSITIVOS, &Grid::Cambio, this, [this] { d->dispositivos_cambiados = true; });

    d->lblNota = Agrega_Nota(QStringLiteral("** Ver manejo en código de forma **"));
    d->lblNota->setProperty("Tag", Nota);
    connect(TABS, &QTabWidget::currentChanged, this, [this] { TABS_Click(); });

    Conecta_Grid(NIT_CLIENTE, 1, &selCLIENTE::Del_NITS);
    Conecta_Grid(DIAS, 1, &selCLIENTE::Del_DIAS);
    Conecta_Grid(VENDEDORES, 1, &selCLIENTE::Del_VENDEDORES);
    Conecta_Grid(FECHAS, 1, &selCLIENTE::Del_FECHAS);
    Conecta_Grid(CONTACTOS, 0, &selCLIENTE::Del_CONTACTO);
    Conecta_Grid(DISPOSITIVOS, -1, &selCLIENTE::Del_DISPOSITIVOS);
    // The N.I.T. is typed in capitals.
    connect(NIT_CLIENTE, &Grid::Tecla_Presionada, this, [this](int& tecla) {
        if (NIT_CLIENTE->ActiveCol() != 1 || tecla <= 0) return;
        QChar letra(tecla);
        Convierte_Mayuscula(letra, false);
        tecla = letra.unicode();
    });
    connect(CONTACTOS, &Grid::Click_Derecho, this, [this] {
        if (!(QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) CONTACTOS_Correo();
    });

    // The list's items carry check boxes: the mail to marked clients reads them.
    connect(Registros->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& padre, int primera, int ultima) {
        if (padre.isValid()) return;
        for (int i = primera; i <= ultima; ++i)
            if (QTreeWidgetItem* item = Registros->topLevelItem(i)) item->setCheckState(0, Qt::Unchecked);
    });
}

selCLIENTE::~selCLIENTE() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void selCLIENTE::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_CLIENTE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C"), n = QStringLiteral("N");
    Define_Columna(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 1000, 0, n, 10, 0);
    Define_Columna(QStringLiteral("NOMBRE_CLIENTE"), QStringLiteral("Nombre"), 5000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("NOMBRE_CORTO_CLIENTE"), QStringLiteral("Nombre corto"), 2000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("TELEFONO_CLIENTE"), QStringLiteral("Teléfono"), 2100, 0, c, 30, 0);
    Define_Columna(QStringLiteral("FAX_CLIENTE"), QStringLiteral("Fax"), 1905, 0, c, 30, 0);
    Define_Columna(QStringLiteral("DIRECCION_CLIENTE"), QStringLiteral("Dirección"), 6000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("EMAIL_CLIENTE"), QStringLiteral("Correo electrónico"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("WEBSITE_CLIENTE"), QStringLiteral("Página internet"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("FECHA_INICIO_RELACION"), QStringLiteral("Inicio relación"), 1200, 0, c, 10, 0);
    Define_Columna(QStringLiteral("LIMITE_CREDITO_CLIENTE"), QStringLiteral("Límite crédito"), 1425, 1, n, 15, 2);
    Define_Columna(QStringLiteral("SALDO_CLIENTE"), QStringLiteral("Saldo"), 1425, 1, n, 15, 2);
    Define_Columna(QStringLiteral("Case EXENTO_IVA When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Exento"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("Case IVA_EN_PRECIO When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Iva en precio"), 1245,
                   0, c, 15, 0);
    Define_Columna(QStringLiteral("Case UBICACION_CLIENTE When 'L' Then 'L: Local' Else 'E: Exportación' End"),
                   QStringLiteral("Ubicación"), 1230, 0, c, 15, 0);
    Define_Columna(QStringLiteral("Case TIPO_CLIENTE When 'I' Then 'I: Persona Individual' When 'E' then 'E: Empresa privada' "
                                  "When 'G' then 'G: Entidad gubernamental' End"),
                   QStringLiteral("Tipo"), 1635, 0, c, 25, 0);
    Define_Columna(QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("Descuento"), 959, 1, n, 10, 2);
    Define_Columna(QStringLiteral("CODIGO_CLASE"), QStringLiteral("Clase"), 615, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 764, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("N. Precio"), 840, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Condicion pago"), 1319, 0, c, 5, 0);
    Define_Columna(QStringLiteral("Case PAGA_EN_CHEQUES When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Maneja cheques"),
                   1400, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_CLIENTE When 'A' Then 'A: Activo' Else 'I: Inactivo' End"), QStringLiteral("Estado"),
                   1094, 0, c, 12, 0);
    Orden_Lista = QStringLiteral("1");
}

void selCLIENTE::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    const QString mascara = QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")");
    for (QLabel* m : d->MASK) m->setText(mascara);
    {
        const QSignalBlocker bloqueo(d->TIPO_DISPOSITIVO);
        d->TIPO_DISPOSITIVO->clear();
        d->TIPO_DISPOSITIVO->addItems(
            {QStringLiteral("B: Tarjeta de cliente especial"), QStringLiteral("H: Huella dactilar de cliente especial")});
        d->TIPO_DISPOSITIVO->setCurrentIndex(0);
    }
    Define_Grid();
    Alinea_Ctrls();
    Lee_Cliente_Omision();
}

void selCLIENTE::Lee_Cliente_Omision()
{
    d->omision.clear();
    static const char* const columnas[] = {"LIMITE_CREDITO_CLIENTE", "EXENTO_IVA", "IVA_EN_PRECIO", "UBICACION_CLIENTE",
                                           "TIPO_CLIENTE", "DESCUENTO_CLIENTE", "CODIGO_CLASE", "CODIGO_MONEDA",
                                           "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION", "PAGA_EN_CHEQUES", "GENERO_PERSONA",
                                           "ESTADO_CIVIL"};
    QStringList lista;
    for (const char* c : columnas) lista << QLatin1String(c);
    Agrega_SQL(QStringLiteral("Select ") + lista.join(QStringLiteral(", ")));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_OMISION"));
    if (!Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Convierte_Texto_SQL(Empresa()))) return;
    for (int i = 0; i < lista.size(); ++i) {
        QString valor = Resultado_BD.Es_Nulo(i + 1) ? QString() : Resultado_BD.Texto(i + 1).trimmed();
        if (i == 0 && !valor.isEmpty()) valor = Formatea_Texto_Numero(valor, QStringLiteral("###,###,###,###,##0.00"));
        if (i == 5 && !valor.isEmpty()) valor = Formatea_Texto_Numero(valor, QStringLiteral("##0.000"));
        d->omision[lista.at(i)] = valor;
    }
}

void selCLIENTE::Define_Grid()
{
    const bool sin_borde = false, normal = false, reemplaza = true, sin_tab = false, con_tab = true, al_frente = true,
               flechas_salen = true;
    const QString T = QStringLiteral("T"), C = QStringLiteral("C"), H = QStringLiteral("H"), F = QStringLiteral("F"),
                  cero = QStringLiteral("0");
    auto columna = [](const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo) {
        Define_Columna_Grid(titulo, ancho, false, tipo, false, largo, QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    };
    Q_UNUSED(cero);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("N.I.T."), QStringLiteral("7.75"), T, QStringLiteral("25"));
    columna(QStringLiteral("Nombre Factura"), QStringLiteral("29.125"), T, QStringLiteral("80"));
    columna(QStringLiteral("Dirección Factura"), QStringLiteral("37"), T, QStringLiteral("80"));
    Configura_Grid(NIT_CLIENTE, objectName() + QStringLiteral("-NIT"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Día de pago"), QStringLiteral("10.75"), C, QStringLiteral("15"));
    columna(QStringLiteral("Hora inicial"), QStringLiteral("13"), H, QStringLiteral("5"));
    columna(QStringLiteral("Hora final"), QStringLiteral("13"), H, QStringLiteral("5"));
    Configura_Grid(DIAS, objectName() + QStringLiteral("-DIAS"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);
    Limpia_Lista_Combo();
    const char* dias[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sabado"};
    for (int i = 0; i < 7; ++i) Agrega_Item_Combo(QString::number(i), QString::fromUtf8(dias[i]));
    Asigna_Lista_Combo(DIAS, 1, true, 0, false);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Vendedor"), QStringLiteral("37"), C, QStringLiteral("86"));
    Configura_Grid(VENDEDORES, objectName() + QStringLiteral("-VEND"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);
    Limpia_Lista_Combo();
    bool hay_vendedores = false;
    Agrega_SQL(QStringLiteral("Select CODIGO_VENDEDOR"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_VENDEDOR"));
    Agrega_SQL(QStringLiteral("  From GN_VENDEDOR"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Convierte_Texto_SQL(Empresa()));
    Agrega_SQL(QStringLiteral("   And ESTADO_VENDEDOR = 'A'"));
    if (Abre_Consulta(QStringLiteral(" Order by CODIGO_VENDEDOR"))) {
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
            Agrega_Item_Combo(Resultado_BD.Texto(1).trimmed(), Resultado_BD.Texto(2));
            hay_vendedores = true;
        }
    }
    if (hay_vendedores) Asigna_Lista_Combo(VENDEDORES, 1, true, 0, false);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Fecha"), QStringLiteral("8.6"), F, QStringLiteral("10"));
    columna(QStringLiteral("Evento"), QStringLiteral("17"), C, QStringLiteral("20"));
    columna(QStringLiteral("Motivo"), QStringLiteral("37"), T, QStringLiteral("100"));
    Configura_Grid(FECHAS, objectName() + QStringLiteral("-FECHAS"), sin_borde, normal, reemplaza, sin_tab, false, al_frente,
                   flechas_salen, 0);
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("H"), QStringLiteral("Cumpleaños hijo"));
    Agrega_Item_Combo(QStringLiteral("E"), QStringLiteral("Cumpleaños esposo"));
    Agrega_Item_Combo(QStringLiteral("F"), QStringLiteral("Cumpleaños familiar"));
    Agrega_Item_Combo(QStringLiteral("O"), QStringLiteral("Otro"));
    Asigna_Lista_Combo(FECHAS, 2, true, 0, false);

    Total_Columnas_Grid = 0;
    columna(QStringLiteral("Nombre"), QStringLiteral("21"), T, QStringLiteral("80"));
    columna(QStringLiteral("Teléfono"), QStringLiteral("13"), T, QStringLiteral("30"));
    columna(QStringLiteral("Fax"), QStringLiteral("13"), T, QStringLiteral("30"));
    columna(QStringLiteral("Dirección electrónica"), QStringLiteral("20"), T, QStringLiteral("80"));
    columna(QStringLiteral("Puesto"), QStringLiteral("20"), T, QStringLiteral("80"));
    Configura_Grid(CONTACTOS, objectName() + QStringLiteral("-CONTACT"), sin_borde, normal, reemplaza, con_tab, true, al_frente,
                   flechas_salen, 0);
    CONTACTOS->Asigna_Ancho_Columna(0, 2);

    Define_Dispositivos(Extrae_Codigo(d->TIPO_DISPOSITIVO));
}

void selCLIENTE::Define_Dispositivos(const QString& tipo)
{
    auto columna = [](const QString& titulo, const QString& ancho, const QString& clase, const QString& largo,
                      const QString& decimales, bool clave) {
        Define_Columna_Grid(titulo, ancho, false, clase, false, largo, decimales, false, false, {}, {}, false, false, 0, clave);
    };
    const QString T = QStringLiteral("T"), C = QStringLiteral("C"), N = QStringLiteral("N"), cero = QStringLiteral("0");
    Total_Columnas_Grid = 0;
    const bool tarjeta = tipo != QLatin1String("H");
    if (tarjeta) {
        columna(QStringLiteral("Identificador Tarjeta"), QStringLiteral("18.5"), T, QStringLiteral("80"), cero, true);
        columna(QStringLiteral("%"), QStringLiteral("4.875"), N, QStringLiteral("3"), QStringLiteral("3"), false);
        columna(QStringLiteral("Estado"), QStringLiteral("9.25"), C, QStringLiteral("5"), cero, false);
    } else {
        columna(QStringLiteral("Mano"), QStringLiteral("8.125"), C, QStringLiteral("1"), cero, false);
        columna(QStringLiteral("Dedo"), QStringLiteral("8.375"), C, QStringLiteral("1"), cero, false);
        columna(QStringLiteral("Huella"), QStringLiteral("5.875"), T, QStringLiteral("80"), cero, true);
        columna(QStringLiteral("%"), QStringLiteral("4.875"), N, QStringLiteral("3"), QStringLiteral("3"), false);
        columna(QStringLiteral("Estado"), QStringLiteral("9.25"), C, QStringLiteral("5"), cero, false);
    }
    Configura_Grid(DISPOSITIVOS, objectName() + QStringLiteral("-DISP"), false, false, true, false, tarjeta, true, true, 0);
    if (tarjeta) {
        DISPOSITIVOS->Asigna_Texto(0, 0, QStringLiteral("Corr."));
        DISPOSITIVOS->Asigna_Ancho_Columna(0, 4);
    } else {
        DISPOSITIVOS->Asigna_Texto(0, 0, QString());
        Limpia_Lista_Combo();
        Agrega_Item_Combo(QStringLiteral("D"), QStringLiteral("Derecha"));
        Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Izquierda"));
        Asigna_Lista_Combo(DISPOSITIVOS, 1, true, 0, false);
        Limpia_Lista_Combo();
        Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pulgar"));
        Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Indice"));
        Agrega_Item_Combo(QStringLiteral("M"), QStringLiteral("Medio"));
        Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Anular"));
        Agrega_Item_Combo(QStringLiteral("N"), QStringLiteral("Meñique"));
        Asigna_Lista_Combo(DISPOSITIVOS, 2, true, 0, false);
    }
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"));
    Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pendiente"));
    Asigna_Lista_Combo(DISPOSITIVOS, tarjeta ? 3 : 5, true, 0, false);
    d->tipo_grid = tarjeta ? QStringLiteral("B") : QStringLiteral("H");
}

void selCLIENTE::Alinea_Ctrls()
{
    for (size_t i = 0; i < 4; ++i) {
        Coloca_CONLIS(d->lbl[i], d->CONLIS[i]);
        d->CONLIS[i]->raise();
    }
}

void selCLIENTE::Refresh_data()
{
    // Another company: its defaults and its sellers.
    Lee_Cliente_Omision();
    Define_Grid();
    FormaCatalogo::Refresh_data();
}

// ---------------------------------------------------------------------------------------------
// Modes and the record

void selCLIENTE::Habilitar()
{
    FormaCatalogo::Habilitar();
    if (Modo_Forma == 1 || Modo_Forma == 3) {
        {
            const QSignalBlocker bloqueo(TABS);
            TABS->setCurrentIndex(General);
        }
        Visualiza();
        if (Modo_Forma == 1 && d->CODIGO_CLIENTE->text().isEmpty()) d->CODIGO_CLIENTE->setFocus();
        else d->NOMBRE_CORTO_CLIENTE->setFocus();
    } else {
        Visualiza();
    }
}

void selCLIENTE::Habilita_Detalle()
{
    // The tabs can be browsed in every mode; editing is decided control by control.
    Mantenimiento->setEnabled(true);
    Habilita_Campos();
    Botones->setEnabled(Modo_Forma != 4);
}

void selCLIENTE::Habilita_Campos()
{
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    d->CODIGO_CLIENTE->setEnabled(Modo_Forma == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{
             d->NOMBRE_CLIENTE, d->NOMBRE_CORTO_CLIENTE, d->TELEFONO_CLIENTE, d->FAX_CLIENTE, d->DIRECCION_CLIENTE,
             d->EMAIL_CLIENTE, d->WEBSITE_CLIENTE, d->LIMITE_CREDITO_CLIENTE, d->DESCUENTO_CLIENTE, d->codigo[0],
             d->codigo[1], d->codigo[2], d->codigo[3], d->NOMBRE_ESPOSO, d->EXENTO_IVA, d->IVA_EN_PRECIO, d->UBICACION_CLIENTE,
             d->TIPO_CLIENTE, d->PAGA_EN_CHEQUES, d->GENERO_PERSONA, d->ESTADO_CIVIL, d->FECHA_INICIO_RELACION,
             d->FECHA_NACIMIENTO, d->FECHA_ANIVERSARIO})
        w->setEnabled(edita);
    d->SALDO_CLIENTE->setEnabled(false);
    for (QLabel* imagen : d->CONLIS) imagen->setVisible(edita);
    if (Modo_Forma == 1) d->ESTADO_CLIENTE->setCurrentIndex(0);
    d->ESTADO_CLIENTE->setEnabled(Modo_Forma == 3);
    const bool bloquea = !edita;
    for (Grid* grid : {NIT_CLIENTE, DIAS, VENDEDORES, FECHAS, CONTACTOS}) Bloquea_Grid(grid, bloquea, QString(), QString());
    Bloquea_Grid(DISPOSITIVOS, bloquea, QString(), QString());
    d->OBSERVACION_CLIENTE->setReadOnly(bloquea);
}

QWidget* selCLIENTE::Campo_Foco_Modificar() const { return d->NOMBRE_CORTO_CLIENTE; }

void selCLIENTE::Limpiar()
{
    d->cargando = true;
    if (property("Tag").toString() != QLatin1String("*")) {
        const QString maximo = Obtiene_Valor(QStringLiteral("Select COALESCE(Max(CODIGO_CLIENTE),0) From GN_CLIENTE Where CODIGO_EMPRESA = ")
                                             + Convierte_Texto_SQL(Empresa()));
        if (maximo.trimmed() == QString::number(Maximo_Codigo)) {
            setProperty("Tag", QStringLiteral("*"));
            Muestra_Error(QStringLiteral("Se detectó que ha llegado al máximo correlativo sugerido (2147483647) por lo que debe "
                                         "agregar manualmente el código del cliente"));
            d->CODIGO_CLIENTE->clear();
        } else {
            d->CODIGO_CLIENTE->setText(QString::number(maximo.trimmed().toLongLong() + 1));
        }
    }
    for (QLineEdit* caja : {d->NOMBRE_CORTO_CLIENTE, d->TELEFONO_CLIENTE, d->FAX_CLIENTE, d->DIRECCION_CLIENTE, d->EMAIL_CLIENTE,
                            d->WEBSITE_CLIENTE})
        caja->clear();
    d->NOMBRE_CLIENTE->clear();
    d->FECHA_INICIO_RELACION->setDate(QDate::currentDate());
    d->LIMITE_CREDITO_CLIENTE->setText(d->Omision("LIMITE_CREDITO_CLIENTE"));
    d->SALDO_CLIENTE->setText(QStringLiteral("0.00"));
    Selecciona_Codigo(d->EXENTO_IVA, d->Omision("EXENTO_IVA"));
    Selecciona_Codigo(d->IVA_EN_PRECIO, d->Omision("IVA_EN_PRECIO"));
    Selecciona_Codigo(d->UBICACION_CLIENTE, d->Omision("UBICACION_CLIENTE"));
    Selecciona_Codigo(d->TIPO_CLIENTE, d->Omision("TIPO_CLIENTE"));
    d->tipo_previo.clear();
    TIPO_CLIENTE_Click();
    d->codigo[0]->setText(d->Omision("CODIGO_CLASE"));
    d->codigo[1]->setText(d->Omision("CODIGO_MONEDA"));
    d->codigo[2]->setText(d->Omision("CODIGO_NIVEL_PRECIO"));
    d->codigo[3]->setText(d->Omision("CODIGO_CONDICION"));
    Selecciona_Codigo(d->PAGA_EN_CHEQUES, d->Omision("PAGA_EN_CHEQUES"));
    d->ESTADO_CLIENTE->setCurrentIndex(0);
    Limpia_Persona();
    d->OBSERVACION_CLIENTE->clear();
    for (Grid* grid : {NIT_CLIENTE, DIAS, VENDEDORES, FECHAS, CONTACTOS, DISPOSITIVOS}) {
        Limpia_Grid(grid);
        grid->Asigna_Col(0);
        grid->Asigna_Row(1);
        grid->Action(0);
    }
    d->dispositivos_pendientes.clear();
    d->DESCUENTO_CLIENTE->setText(d->Omision("DESCUENTO_CLIENTE"));
    d->DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0.000"));
    d->MAX_DESCUENTO->setText(QStringLiteral("0.000"));
    d->TIPO_DISPOSITIVO->setCurrentIndex(0);
    d->dispositivo_previo.clear();
    TIPO_DISPOSITIVO_Click();
    TABS->setCurrentIndex(General);
    d->cargando = false;
}

void selCLIENTE::Registros_ItemClick(QTreeWidgetItem* item)
{
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    d->cargando = true;
    // The stored values, not the list's display: the discount keeps its three decimals.
    const QString codigo = item->text(0).trimmed();
    d->CODIGO_CLIENTE->setText(codigo);
    const bool hay = Abre_Consulta_Parametros(
        QStringLiteral("SELECT NOMBRE_CLIENTE, NOMBRE_CORTO_CLIENTE, TELEFONO_CLIENTE, FAX_CLIENTE, DIRECCION_CLIENTE, "
                       "EMAIL_CLIENTE, WEBSITE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, "
                       "EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, "
                       "CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE "
                       "FROM GN_CLIENTE WHERE CODIGO_EMPRESA = $1 AND CODIGO_CLIENTE = $2"),
        {Empresa(), codigo});
    if (hay) {
        QStringList v;
        for (int i = 1; i <= 21; ++i) v << (Resultado_BD.Es_Nulo(i) ? QString() : Resultado_BD.Texto(i));
        d->NOMBRE_CLIENTE->setPlainText(v[0]);
        d->NOMBRE_CORTO_CLIENTE->setText(v[1]);
        d->TELEFONO_CLIENTE->setText(v[2]);
        d->FAX_CLIENTE->setText(v[3]);
        d->DIRECCION_CLIENTE->setText(v[4]);
        d->EMAIL_CLIENTE->setText(v[5]);
        d->WEBSITE_CLIENTE->setText(v[6]);
        Asigna_Fecha(d->FECHA_INICIO_RELACION, v[7]);
        d->LIMITE_CREDITO_CLIENTE->setText(Formatea_Texto_Numero(v[8], QStringLiteral("###,###,###,###,##0.00")));
        d->SALDO_CLIENTE->setText(v[9]);
        Selecciona_Codigo(d->EXENTO_IVA, v[10]);
        Selecciona_Codigo(d->IVA_EN_PRECIO, v[11]);
        Selecciona_Codigo(d->UBICACION_CLIENTE, v[12]);
        Selecciona_Codigo(d->TIPO_CLIENTE, v[13]);
        const QString descuento = Formatea_Texto_Numero(v[14], QStringLiteral("##0.000"));
        for (size_t i = 0; i < 4; ++i) d->codigo[i]->setText(v[15 + static_cast<int>(i)].trimmed());
        Selecciona_Codigo(d->PAGA_EN_CHEQUES, v[19]);
        Selecciona_Codigo(d->ESTADO_CLIENTE, v[20]);
        d->DESCUENTO_CLIENTE->setText(descuento);
    }
    d->tipo_previo.clear();
    TIPO_CLIENTE_Click();
    if (Modo_Forma == 1) d->ESTADO_CLIENTE->setCurrentIndex(0);
    if (d->TIPO_DISPOSITIVO->currentIndex() < 0) d->TIPO_DISPOSITIVO->setCurrentIndex(0);
    Leer_OBS();
    Leer_NITS();
    Leer_DIAS();
    Leer_FECHAS();
    Leer_Contactos();
    d->dispositivos_pendientes.clear();
    d->dispositivo_previo.clear();
    TIPO_DISPOSITIVO_Click();
    // The summary of the client shown, also when its general discount reads as the previous one's.
    Descuentos();
    d->cargando = false;
}

bool selCLIENTE::Valida_Campos()
{
    for (Grid* grid : {NIT_CLIENTE, DIAS, VENDEDORES, FECHAS, CONTACTOS, DISPOSITIVOS}) grid->Termina_Edicion();
    struct Requerido {
        QWidget* control;
        int pestana;
    };
    std::vector<Requerido> lista = {{d->CODIGO_CLIENTE, General},   {d->NOMBRE_CLIENTE, General},
                                    {d->LIMITE_CREDITO_CLIENTE, General}, {d->FECHA_INICIO_RELACION, General},
                                    {d->ESTADO_CLIENTE, General},   {d->TIPO_CLIENTE, Categoria},
                                    {d->codigo[0], Categoria},      {d->codigo[1], Categoria},
                                    {d->codigo[3], Categoria},      {d->UBICACION_CLIENTE, Categoria},
                                    {d->EXENTO_IVA, Factura},       {d->IVA_EN_PRECIO, Factura},
                                    {d->PAGA_EN_CHEQUES, Factura}};
    if (TABS->isTabEnabled(Persona)) {
        lista.push_back({d->GENERO_PERSONA, Persona});
        lista.push_back({d->ESTADO_CIVIL, Persona});
    }
    lista.push_back({d->DESCUENTO_CLIENTE, Descuento});
    for (const Requerido& r : lista) {
        QString mensaje;
        if (Valida_Requerido(r.control, TABS, r.pestana, false, mensaje, false)) return false;
    }
    return true;
}

QString selCLIENTE::Parametros_ABC()
{
    auto texto = [](QLineEdit* caja) { return Convierte_Texto_SQL(caja); };
    auto item = [](QComboBox* combo) { return Convierte_Texto_SQL(combo->currentIndex() < 0 ? QString() : combo->currentText()); };
    QString nombre = d->NOMBRE_CLIENTE->toPlainText();
    const QString literal_nombre = Convierte_Texto_SQL(nombre);
    if (nombre != d->NOMBRE_CLIENTE->toPlainText()) d->NOMBRE_CLIENTE->setPlainText(nombre);
    QStringList p;
    p << QStringLiteral("p_codigo_empresa => ") + d->Literal_Empresa()
      << QStringLiteral("p_codigo_cliente => ") + d->Literal_Cliente()
      << QStringLiteral("p_nombre_cliente => ") + literal_nombre
      << QStringLiteral("p_nombre_corto_cliente => ") + texto(d->NOMBRE_CORTO_CLIENTE)
      << QStringLiteral("p_telefono_cliente => ") + texto(d->TELEFONO_CLIENTE)
      << QStringLiteral("p_fax_cliente => ") + texto(d->FAX_CLIENTE)
      << QStringLiteral("p_direccion_cliente => ") + texto(d->DIRECCION_CLIENTE)
      << QStringLiteral("p_email_cliente => ") + texto(d->EMAIL_CLIENTE)
      << QStringLiteral("p_website_cliente => ") + texto(d->WEBSITE_CLIENTE)
      << QStringLiteral("p_fecha_inicio_relacion => ") + Literal_Fecha(d->FECHA_INICIO_RELACION)
      << QStringLiteral("p_limite_credito_cliente => ") + Convierte_Numero_SQL(d->LIMITE_CREDITO_CLIENTE->text())
      << QStringLiteral("p_exento_iva => ") + item(d->EXENTO_IVA)
      << QStringLiteral("p_iva_en_precio => ") + item(d->IVA_EN_PRECIO)
      << QStringLiteral("p_ubicacion_cliente => ") + item(d->UBICACION_CLIENTE)
      << QStringLiteral("p_tipo_cliente => ") + item(d->TIPO_CLIENTE)
      << QStringLiteral("p_descuento_cliente => ") + Convierte_Numero_SQL(d->DESCUENTO_CLIENTE->text())
      << QStringLiteral("p_codigo_clase => ") + texto(d->codigo[0])
      << QStringLiteral("p_codigo_moneda => ") + texto(d->codigo[1])
      << QStringLiteral("p_codigo_nivel_precio => ") + texto(d->codigo[2])
      << QStringLiteral("p_codigo_condicion => ") + texto(d->codigo[3])
      << QStringLiteral("p_paga_en_cheques => ") + item(d->PAGA_EN_CHEQUES)
      << QStringLiteral("p_estado_cliente => ") + item(d->ESTADO_CLIENTE);
    return p.join(QStringLiteral(", "));
}

bool selCLIENTE::Graba()
{
    const QString parametros = Parametros_ABC();
    d->grabando = true;
    Transaccion transaccion;
    const bool ok = transaccion.Abierta() && Elimina_OBS() && Elimina_NITS() && Elimina_DIAS() && Elimina_FECHAS()
                    && Elimina_Contactos() && Ejecuta_ABC(Tabla_Forma, parametros) && Graba_REFERENCIAS()
                    && transaccion.Confirma();
    d->grabando = false;
    return ok;
}

void selCLIENTE::Despues_Grabar()
{
    if (Modo_Forma == 1) d->NOMBRE_CLIENTE->setFocus();
}

bool selCLIENTE::Graba_REFERENCIAS()
{
    if (Modo_Forma == 2) return true;
    if (!(Graba_NITS() && Graba_DIAS() && Graba_OBS() && Graba_FECHAS() && Graba_Contactos()
          && Graba_Dispositivos(Extrae_Codigo(d->TIPO_DISPOSITIVO))))
        return false;
    // Lines of the other device type typed while adding, kept until the client existed.
    const QString mostrado = d->tipo_grid;
    for (const auto& [tipo, filas] : d->dispositivos_pendientes) {
        if (tipo == mostrado) continue;
        for (const QStringList& f : filas) {
            const bool huella = tipo == QLatin1String("H");
            Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, "
                                      "TIPO_DISPOSITIVO, MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO)"));
            Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente()
                       + QStringLiteral(", ") + Convierte_Texto_SQL(f.value(0)) + QStringLiteral(", ") + Convierte_Texto_SQL(tipo)
                       + QStringLiteral(", ") + (huella ? Convierte_Texto_SQL(f.value(3)) : QStringLiteral("Null"))
                       + QStringLiteral(", ") + (huella ? Convierte_Texto_SQL(f.value(4)) : QStringLiteral("Null"))
                       + QStringLiteral(", ") + Convierte_Numero_SQL(f.value(1)) + QStringLiteral(", ")
                       + Convierte_Texto_SQL(f.value(2)) + QStringLiteral(")"));
            Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO) Do Update"));
            Agrega_SQL(QStringLiteral("   Set ESTADO_DESCUENTO = Excluded.ESTADO_DESCUENTO, DESCUENTO_CLIENTE = Excluded.DESCUENTO_CLIENTE"));
            Agrega_SQL(huella ? QStringLiteral("     , MANO_HUELLA = Excluded.MANO_HUELLA, DEDO_HUELLA = Excluded.DEDO_HUELLA")
                              : QString());
            if (!Ejecuta_SQL(QString())) return false;
        }
    }
    d->dispositivos_pendientes.clear();
    Descuentos();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Tabs, type and keys

void selCLIENTE::TABS_Click()
{
    Visualiza();
    Form_Resize();
    if (Modo_Forma == 4 || d->grabando) return;
    switch (TABS->currentIndex()) {
    case General:
        if (d->CODIGO_CLIENTE->isEnabled()) d->CODIGO_CLIENTE->setFocus();
        else d->NOMBRE_CORTO_CLIENTE->setFocus();
        break;
    case Categoria: d->TIPO_CLIENTE->setFocus(); break;
    case Factura: d->EXENTO_IVA->setFocus(); break;
    case Observaciones: d->OBSERVACION_CLIENTE->setFocus(); break;
    case Persona: d->GENERO_PERSONA->setFocus(); break;
    default: break;
    }
}

void selCLIENTE::Visualiza()
{
    const int pestana = TABS->currentIndex();
    d->lblNota->setText(pestana == Observaciones ? Nota_Fuente : d->lblNota->property("Tag").toString());
    d->lblNota->setVisible(pestana >= Factura && (Modo_Forma == 1 || Modo_Forma == 3));
    NIT_CLIENTE->setEnabled(pestana == Factura);
    DIAS->setEnabled(pestana == Factura);
    VENDEDORES->setEnabled(pestana == Factura);
    FECHAS->setEnabled(pestana == Persona);
    CONTACTOS->setEnabled(pestana == Empresa_Tab);
    DISPOSITIVOS->setEnabled(pestana == Descuento);
}

void selCLIENTE::TIPO_CLIENTE_DropDown() { d->tipo_previo = Extrae_Codigo(d->TIPO_CLIENTE); }

void selCLIENTE::TIPO_CLIENTE_Click()
{
    const QString nuevo = Extrae_Codigo(d->TIPO_CLIENTE);
    const QString previo = d->tipo_previo;
    if (!previo.isEmpty() && previo != nuevo) {
        const QString condicion = d->Condicion();
        bool sigue = true;
        if (nuevo != QLatin1String("I")) {
            if (Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_FECHA") + condicion
                                  + QStringLiteral(" Union Select 1 from GN_CLIENTE_PERSONA") + condicion)) {
                sigue = Muestra_Confirmacion(QStringLiteral("Se detectó que el tipo de cliente era PERSONA INDIVIDUAL y actualmente "
                                                            "posee información relacionada, al cambiar el tipo perderá toda la "
                                                            "información relacionada!! Está seguro de realizar el cambio??"),
                                             false) == Boton_Si;
                // One batch: the person's dates and data go together or both stay.
                if (sigue) Agrega_SQL(QStringLiteral("Delete From GN_CLIENTE_FECHA") + condicion + QLatin1Char(';'));
                sigue = sigue && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_PERSONA") + condicion + QLatin1Char(';'));
            }
            if (sigue) {
                Limpia_Persona();
                FECHAS->Asigna_MaxRows(0);
                FECHAS->Asigna_MaxRows(1);
            }
        } else {
            if (Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_EMPRESA") + condicion)) {
                sigue = Muestra_Confirmacion(QStringLiteral("Se detectó que el tipo de cliente era EMPRESA y actualmente posee "
                                                            "información de contactos, al realizar el cambio perderá todos los "
                                                            "contactos registrados!! Está seguro de realizar el cambio??"),
                                             false) == Boton_Si;
                sigue = sigue && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_EMPRESA") + condicion);
            }
            if (sigue) {
                CONTACTOS->Asigna_MaxRows(0);
                Agrega_Fila(CONTACTOS, true);
            }
        }
        if (!sigue) {
            d->tipo_previo.clear();
            Selecciona_Codigo(d->TIPO_CLIENTE, previo);
            TIPO_CLIENTE_Click();
            return;
        }
    }
    TABS->setTabEnabled(Persona, nuevo == QLatin1String("I"));
    TABS->setTabEnabled(Empresa_Tab, nuevo != QLatin1String("I"));
    d->tipo_previo.clear();
}

bool selCLIENTE::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (objeto == TABS->tabBar() && tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = Codigo_Tecla_Evento(tecla);
        if ((codigo == Tecla_Abajo || codigo == Tecla_Arriba) && Estado_Shift_Evento(tecla) == 0) {
            Cambia_Pestana(TABS, codigo, 0);
            return true;
        }
        return false;
    }
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        for (size_t i = 0; i < 4; ++i)
            if (objeto == d->lbl[i]) {
                Coloca_CONLIS(d->lbl[i], d->CONLIS[i]);
                d->CONLIS[i]->raise();
            }
        return false;
    }
    if (tipo == QEvent::FocusIn && (objeto == d->NOMBRE_ESPOSO)) {
        Selecciona_Texto(d->NOMBRE_ESPOSO);
        return false;
    }
    if (tipo == QEvent::MouseButtonDblClick) {
        if (objeto == d->EMAIL_CLIENTE) {
            EMAIL_CLIENTE_DblClick();
            return true;
        }
        if (objeto == d->WEBSITE_CLIENTE || objeto == d->lblWEBSITE_CLIENTE) {
            WEBSITE_CLIENTE_DblClick();
            return true;
        }
        for (size_t i = 0; i < 4; ++i)
            if (objeto == d->codigo[i] || objeto == d->des[i] || objeto == d->lbl[i] || objeto == d->CONLIS[i]) {
                CONLIS_DblClick(static_cast<int>(i));
                return true;
            }
    }
    if (tipo == QEvent::MouseButtonRelease && objeto == d->lblEMAIL_CLIENTE
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        EMAIL_CLIENTE_DblClick();
        return true;
    }
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        for (size_t i = 0; i < 4; ++i)
            if (objeto == d->codigo[i] && Codigo_Tecla_Evento(tecla) == Tecla_F4 && Estado_Shift_Evento(tecla) == 0) {
                CONLIS_DblClick(static_cast<int>(i));
                return true;
            }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selCLIENTE::CONLIS_DblClick(int indice)
{
    // The lists open only while the codes can be changed.
    if (indice < 0 || indice > 3 || !d->CONLIS[static_cast<size_t>(indice)]->isVisibleTo(this)) return;
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    std::unique_ptr<FormaLista> lista;
    switch (indice) {
    case 0: lista = std::make_unique<lisCLASE_CLIENTE>(this); break;
    case 1: lista = std::make_unique<lisMONEDA>(this); break;
    case 2: lista = std::make_unique<lisNIVEL_PRECIO>(this); break;
    default: lista = std::make_unique<lisCONDICION_PAGO>(this); break;
    }
    QStringList valores;
    if (!Elige_De_Lista(*lista, valores) || valores.isEmpty()) return;
    d->codigo[static_cast<size_t>(indice)]->setText(valores.first().trimmed());
}

void selCLIENTE::Opcion_Extra(const QString& clave)
{
    if (clave == QLatin1String("Correo")) Multiples_correos();
    else if (clave == QLatin1String("Pagina")) WEBSITE_CLIENTE_DblClick();
}

void selCLIENTE::Form_Resize()
{
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
}

void selCLIENTE::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Anchos_Grid(NIT_CLIENTE, objectName() + QStringLiteral("-NIT"), true);
    Guarda_Anchos_Grid(DIAS, objectName() + QStringLiteral("-DIAS"), true);
    Guarda_Anchos_Grid(VENDEDORES, objectName() + QStringLiteral("-VEND"), true);
    Guarda_Anchos_Grid(FECHAS, objectName() + QStringLiteral("-FECHAS"), true);
    Guarda_Anchos_Grid(CONTACTOS, objectName() + QStringLiteral("-CONTACT"), true);
}

// ---------------------------------------------------------------------------------------------
// The grids' shared behaviour

void selCLIENTE::Conecta_Grid(Grid* grid, int columna_clave, bool (selCLIENTE::*borra)())
{
    connect(grid, &Grid::Recibe_Foco, this, [this, grid] {
        if (d->grabando) return;
        grid->Asigna_Col(1);
        grid->Asigna_Row(1);
        grid->Action(0);
    });
    connect(grid, &Grid::Pierde_Foco, this, [this, grid] {
        if (d->grabando) return;
        grid->Asigna_Col(0);
        grid->Asigna_Row(grid->ActiveRow() > 0 ? grid->ActiveRow() : 1);
        grid->Action(0);
    });
    connect(grid, &Grid::Avanza_Fin, this, [grid] { Mueve_Ultima_Fila(grid, 0, true); });
    connect(grid, &Grid::Tecla_Abajo, this, [this, grid, borra](int& tecla, int& shift) { Grid_KeyDown(grid, tecla, shift, borra); });
    if (columna_clave != 0)
        connect(grid, &Grid::Modo_Edicion, this, [this, grid, columna_clave, borra](int col, int fila, int modo, bool) {
            Grid_EditMode(grid, columna_clave, col, fila, modo, borra);
        });
}

void selCLIENTE::Grid_KeyDown(Grid* grid, int& tecla, int& shift, bool (selCLIENTE::*borra)())
{
    // The grid keeps one line to type into.
    if (Quita_Linea_Grid(grid, tecla, shift, [this, borra] { return (this->*borra)(); }) && grid->MaxRows() == 0)
        grid->Asigna_MaxRows(1);
}

void selCLIENTE::Grid_EditMode(Grid* grid, int columna_clave, int col, int fila, int modo, bool (selCLIENTE::*borra)())
{
    const int clave = columna_clave > 0 ? columna_clave : (d->tipo_grid == QLatin1String("H") ? 3 : 1);
    if (modo != 1 || col != clave || d->cargando) return;
    if (grid->Celda_Texto(clave, fila).trimmed().isEmpty()) return;
    Reabre_Linea_Grid(grid, col, fila, [this, borra] { return (this->*borra)(); });
}

// ---------------------------------------------------------------------------------------------
// Tax identities

void selCLIENTE::Leer_NITS()
{
    NIT_CLIENTE->Asigna_MaxRows(0);
    NIT_CLIENTE->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select Rtrim(NIT_CLIENTE)"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_FACTURA"));
    Agrega_SQL(QStringLiteral("     , DIRECCION_FACTURA"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_NIT"));
    Agrega_SQL(d->Condicion());
    if (!Abre_Consulta(QStringLiteral(" Order by NIT_CLIENTE"))) return;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
        const int fila = NIT_CLIENTE->MaxRows();
        for (int c = 1; c <= 3; ++c) NIT_CLIENTE->Asigna_Texto(c, fila, Formatea_Campo(c));
        Agrega_Fila(NIT_CLIENTE, true);
    }
}

bool selCLIENTE::Graba_NITS()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= NIT_CLIENTE->MaxRows(); ++i) {
        if (Es_Fila_Vacia(NIT_CLIENTE, i, true, 0, 0)) continue;
        if (Valida_Celdas(NIT_CLIENTE, i, QStringLiteral("1,"), true, TABS, Factura, true)) return false;
        const QString nit = Convierte_Texto_SQL(Codigo_Celda(NIT_CLIENTE, 1, i).toUpper());
        const QString nombre = Convierte_Texto_SQL(Codigo_Celda(NIT_CLIENTE, 2, i));
        const QString direccion = Convierte_Texto_SQL(Codigo_Celda(NIT_CLIENTE, 3, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_NIT"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)"));
        Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + nit + QStringLiteral(", ") + nombre + QStringLiteral(", ") + direccion + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set NOMBRE_FACTURA = Excluded.NOMBRE_FACTURA, DIRECCION_FACTURA = Excluded.DIRECCION_FACTURA"))) {
            Activa_Celda(NIT_CLIENTE, i, 1);
            return false;
        }
    }
    Leer_NITS();
    return true;
}

bool selCLIENTE::Elimina_NITS()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_NIT") + d->Condicion());
}

bool selCLIENTE::Del_NITS()
{
    const QString nit = Codigo_Celda(NIT_CLIENTE, 1, NIT_CLIENTE->ActiveRow());
    if (nit.isEmpty()) return true;
    const QString w = d->Condicion() + QStringLiteral(" And NIT_CLIENTE    = ") + Convierte_Texto_SQL(nit);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_NIT ") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el N.I.T.: ") + nit + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_NIT ") + w);
}

// ---------------------------------------------------------------------------------------------
// Payment days and sellers

void selCLIENTE::Leer_DIAS()
{
    DIAS->Asigna_MaxRows(0);
    DIAS->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select DIA_DE_PAGO"));
    Agrega_SQL(QStringLiteral("     , HORA_INICIO"));
    Agrega_SQL(QStringLiteral("     , HORA_FINAL"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_DIA_PAGO"));
    Agrega_SQL(d->Condicion());
    if (Abre_Consulta(QStringLiteral(" Order by DIA_DE_PAGO"))) {
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
            const int fila = DIAS->MaxRows();
            Muestra_Codigo_Celda(DIAS, Formatea_Campo(1), 1, fila);
            DIAS->Asigna_Texto(2, fila, Formatea_Campo(2));
            DIAS->Asigna_Texto(3, fila, Formatea_Campo(3));
            Agrega_Fila(DIAS, true);
        }
    }
    VENDEDORES->Asigna_MaxRows(0);
    VENDEDORES->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select CODIGO_VENDEDOR"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_VENDEDOR"));
    Agrega_SQL(d->Condicion());
    if (!Abre_Consulta(QStringLiteral(" Order by CODIGO_VENDEDOR"))) return;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
        Muestra_Codigo_Celda(VENDEDORES, Resultado_BD.Texto(1), 1, VENDEDORES->MaxRows());
        Agrega_Fila(VENDEDORES, true);
    }
}

bool selCLIENTE::Graba_DIAS()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= DIAS->MaxRows(); ++i) {
        if (Es_Fila_Vacia(DIAS, i, true, 0, 0)) continue;
        if (Valida_Celdas(DIAS, i, QStringLiteral("1,"), true, TABS, Factura, true)) return false;
        QString guion = QStringLiteral("-");
        const QString dia = Convierte_Numero_SQL(Codigo_Celda(DIAS, 1, i));
        const QString inicio = Convierte_Texto_SQL(Extrae_Codigo_Celda(DIAS, 2, i, guion).trimmed());
        const QString final_ = Convierte_Texto_SQL(Extrae_Codigo_Celda(DIAS, 3, i, guion).trimmed());
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DIA_PAGO( CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO, HORA_INICIO, HORA_FINAL)"));
        Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + dia + QStringLiteral(", ") + inicio + QStringLiteral(", ") + final_ + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set HORA_INICIO = Excluded.HORA_INICIO, HORA_FINAL = Excluded.HORA_FINAL"))) {
            Activa_Celda(DIAS, i, 1);
            return false;
        }
    }
    for (int i = 1; i <= VENDEDORES->MaxRows(); ++i) {
        if (Es_Fila_Vacia(VENDEDORES, i, true, 0, 0)) continue;
        const QString vendedor = Convierte_Texto_SQL(Codigo_Celda(VENDEDORES, 1, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_VENDEDOR(CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_VENDEDOR)"));
        Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + vendedor + QStringLiteral(")"));
        if (!Ejecuta_SQL(QStringLiteral("On Conflict Do Nothing"))) {
            Activa_Celda(VENDEDORES, i, 1);
            return false;
        }
    }
    Leer_DIAS();
    return true;
}

bool selCLIENTE::Elimina_DIAS()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_DIA_PAGO") + d->Condicion())
           && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_VENDEDOR") + d->Condicion());
}

bool selCLIENTE::Del_DIAS()
{
    const QString dia = Codigo_Celda(DIAS, 1, DIAS->ActiveRow());
    if (dia.isEmpty()) return true;
    const QString w = d->Condicion() + QStringLiteral(" And DIA_DE_PAGO    = ") + Convierte_Numero_SQL(dia);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_DIA_PAGO ") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el día de pago: ") + dia + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_DIA_PAGO ") + w);
}

bool selCLIENTE::Del_VENDEDORES()
{
    const QString vendedor = Codigo_Celda(VENDEDORES, 1, VENDEDORES->ActiveRow());
    if (vendedor.isEmpty()) return true;
    const QString w = d->Condicion() + QStringLiteral(" And CODIGO_VENDEDOR = ") + Convierte_Texto_SQL(vendedor);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_VENDEDOR") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el vendedor: ") + vendedor + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_VENDEDOR ") + w);
}

// ---------------------------------------------------------------------------------------------
// Discount devices

void selCLIENTE::TIPO_DISPOSITIVO_DropDown() { d->dispositivo_previo = Extrae_Codigo(d->TIPO_DISPOSITIVO); }

void selCLIENTE::TIPO_DISPOSITIVO_Click()
{
    const QString tipo = Extrae_Codigo(d->TIPO_DISPOSITIVO);
    const QString previo = d->dispositivo_previo;
    if (!previo.isEmpty() && tipo == previo) return;
    if (!previo.isEmpty() && d->dispositivos_cambiados) {
        const int respuesta = Muestra_Confirmacion(
            QStringLiteral("Se detectó que ha cambiado información de los dispositivos, desea grabar los cambios?"), true);
        auto restaura = [this, previo] {
            const QSignalBlocker bloqueo(d->TIPO_DISPOSITIVO);
            Selecciona_Codigo(d->TIPO_DISPOSITIVO, previo);
        };
        if (respuesta == Boton_Cancelar) {
            restaura();
            return;
        }
        if (respuesta == Boton_Si) {
            if (Modo_Forma == 1) {
                // The client does not exist yet: the lines wait for its save.
                DISPOSITIVOS->Termina_Edicion();
                std::vector<QStringList> filas;
                const bool huella = d->tipo_grid == QLatin1String("H");
                for (int i = 1; i <= DISPOSITIVOS->MaxRows(); ++i) {
                    if (Es_Fila_Vacia(DISPOSITIVOS, i, true, 0, 0)) continue;
                    if (Valida_Celdas(DISPOSITIVOS, i, huella ? QStringLiteral("1,2,3,4,5,") : QStringLiteral("1,2,3,"), true, TABS,
                                      Descuento, true)) {
                        restaura();
                        return;
                    }
                    const int k = huella ? 3 : 1;
                    filas.push_back({Codigo_Celda(DISPOSITIVOS, k, i), Codigo_Celda(DISPOSITIVOS, k + 1, i),
                                     Codigo_Celda(DISPOSITIVOS, k + 2, i), huella ? Codigo_Celda(DISPOSITIVOS, 1, i) : QString(),
                                     huella ? Codigo_Celda(DISPOSITIVOS, 2, i) : QString()});
                }
                d->dispositivos_pendientes[d->tipo_grid] = filas;
            } else if (!Graba_Dispositivos(previo)) {
                restaura();
                return;
            }
        }
    }
    d->dispositivos_cambiados = false;
    d->dispositivo_previo.clear();
    Define_Dispositivos(tipo);
    Lee_Dispositivos(tipo);
    Bloquea_Grid(DISPOSITIVOS, Modo_Forma == 4 || Modo_Forma == 2, QString(), QString());
    DISPOSITIVOS->Asigna_Col(0);
    DISPOSITIVOS->Asigna_Row(1);
    DISPOSITIVOS->Action(0);
}

void selCLIENTE::Lee_Dispositivos(const QString& tipo)
{
    Limpia_Grid(DISPOSITIVOS);
    DISPOSITIVOS->Asigna_MaxRows(0);
    DISPOSITIVOS->Asigna_MaxRows(1);
    const bool huella = tipo == QLatin1String("H");
    Agrega_SQL(huella ? QStringLiteral("Select MANO_HUELLA, DEDO_HUELLA, Rtrim(CODIGO_DESCUENTO)")
                      : QStringLiteral("Select Rtrim(CODIGO_DESCUENTO)"));
    Agrega_SQL(QStringLiteral("     , DESCUENTO_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , ESTADO_DESCUENTO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_DESCUENTO"));
    Agrega_SQL(d->Condicion());
    Agrega_SQL(QStringLiteral("   And TIPO_DISPOSITIVO = ") + Convierte_Texto_SQL(tipo));
    const bool cargar = d->CODIGO_CLIENTE->text().trimmed().isEmpty() ? false : true;
    if (cargar && Abre_Consulta(QStringLiteral(" Order by CODIGO_DESCUENTO"))) {
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
            const int fila = DISPOSITIVOS->MaxRows();
            for (int c = 1; c <= Resultado_BD.Total_Campos(); ++c) {
                if (DISPOSITIVOS->Tipo(c, fila) == Celda_Combo) Muestra_Codigo_Celda(DISPOSITIVOS, Resultado_BD.Texto(c), c, fila);
                else DISPOSITIVOS->Asigna_Texto(c, fila, Formatea_Campo(c));
            }
            Agrega_Fila(DISPOSITIVOS, true);
        }
    } else {
        Lote_SQL.clear();
    }
    // Lines kept while adding come back to their own type.
    const auto pendientes = d->dispositivos_pendientes.find(tipo);
    if (pendientes != d->dispositivos_pendientes.end()) {
        const int k = huella ? 3 : 1;
        for (const QStringList& f : pendientes->second) {
            const int fila = DISPOSITIVOS->MaxRows();
            if (huella) {
                Muestra_Codigo_Celda(DISPOSITIVOS, f.value(3), 1, fila);
                Muestra_Codigo_Celda(DISPOSITIVOS, f.value(4), 2, fila);
            }
            DISPOSITIVOS->Asigna_Texto(k, fila, f.value(0));
            DISPOSITIVOS->Asigna_Texto(k + 1, fila, f.value(1));
            Muestra_Codigo_Celda(DISPOSITIVOS, f.value(2), k + 2, fila);
            Agrega_Fila(DISPOSITIVOS, true);
        }
        d->dispositivos_pendientes.erase(pendientes);
    }
}

bool selCLIENTE::Graba_Dispositivos(const QString& tipo)
{
    if (Modo_Forma == 2) return true;
    DISPOSITIVOS->Termina_Edicion();
    const bool huella = tipo != QLatin1String("B");
    const int k = huella ? 3 : 1;
    for (int i = 1; i <= DISPOSITIVOS->MaxRows(); ++i) {
        if (Es_Fila_Vacia(DISPOSITIVOS, i, true, 0, 0)) continue;
        if (Valida_Celdas(DISPOSITIVOS, i, huella ? QStringLiteral("1,2,3,4,5,") : QStringLiteral("1,2,3,"), true, TABS, Descuento, true))
            return false;
        const QString identificador = Convierte_Texto_SQL(Codigo_Celda(DISPOSITIVOS, k, i));
        const QString descuento = Convierte_Numero_SQL(Codigo_Celda(DISPOSITIVOS, k + 1, i));
        const QString estado = Convierte_Texto_SQL(Codigo_Celda(DISPOSITIVOS, k + 2, i));
        const QString mano = huella ? Convierte_Texto_SQL(Codigo_Celda(DISPOSITIVOS, 1, i)) : QStringLiteral("Null");
        const QString dedo = huella ? Convierte_Texto_SQL(Codigo_Celda(DISPOSITIVOS, 2, i)) : QStringLiteral("Null");
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_DESCUENTO(CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, "
                                  "MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO)"));
        Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + identificador + QStringLiteral(", ") + Convierte_Texto_SQL(tipo) + QStringLiteral(", ") + mano
                   + QStringLiteral(", ") + dedo + QStringLiteral(", ") + descuento + QStringLiteral(", ") + estado
                   + QStringLiteral(")"));
        // A device already stored keeps its type: only its state, discount and finger change.
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO) Do Update"));
        Agrega_SQL(QStringLiteral("   Set ESTADO_DESCUENTO  = Excluded.ESTADO_DESCUENTO"));
        Agrega_SQL(QStringLiteral("     , DESCUENTO_CLIENTE = Excluded.DESCUENTO_CLIENTE"));
        if (!Ejecuta_SQL(huella ? QStringLiteral("     , MANO_HUELLA = Excluded.MANO_HUELLA, DEDO_HUELLA = Excluded.DEDO_HUELLA")
                                : QString())) {
            Activa_Celda(DISPOSITIVOS, i, 1);
            return false;
        }
    }
    Descuentos();
    d->dispositivos_cambiados = false;
    d->dispositivo_previo.clear();
    return true;
}

bool selCLIENTE::Del_DISPOSITIVOS()
{
    const bool huella = d->tipo_grid == QLatin1String("H");
    const int fila = DISPOSITIVOS->ActiveRow();
    const QString identificador = Codigo_Celda(DISPOSITIVOS, huella ? 3 : 1, fila);
    if (identificador.isEmpty()) return true;
    const QString w = d->Condicion() + QStringLiteral(" And CODIGO_DESCUENTO = ") + Convierte_Texto_SQL(identificador);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_DESCUENTO ") + w)) return true;
    const QString descuento =
        Formatea_Texto_Numero(Codigo_Celda(DISPOSITIVOS, huella ? 4 : 2, fila), QStringLiteral("##0.000"));
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la dispositivo que otorga: ") + descuento
                                 + QStringLiteral(" de descuento?"),
                             false)
        != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_DESCUENTO ") + w);
}

void selCLIENTE::Descuentos()
{
    d->DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0"));
    QString dispositivo = QStringLiteral("0");
    if (!d->CODIGO_CLIENTE->text().trimmed().isEmpty()) {
        Agrega_SQL(QStringLiteral("Select DESCUENTO_CLIENTE"));
        Agrega_SQL(QStringLiteral("  From GN_CLIENTE_DESCUENTO"));
        Agrega_SQL(d->Condicion());
        Agrega_SQL(QStringLiteral("   And ESTADO_DESCUENTO = 'A'"));
        if (Abre_Consulta(QStringLiteral(" Order by CODIGO_DESCUENTO Limit 1")) && !Resultado_BD.Fin())
            dispositivo = Resultado_BD.Texto(1);
    }
    d->DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(dispositivo, QStringLiteral("##0.000")));
    // The sum of two exact decimals; a general discount that is not (yet) a number counts as 0.
    Decimal general, disp;
    QString texto_general = d->DESCUENTO_CLIENTE->text().trimmed();
    if (texto_general.isEmpty() || !Lee_Decimal(texto_general, general)) texto_general = QStringLiteral("0");
    Lee_Decimal(texto_general, general);
    Lee_Decimal(dispositivo, disp);
    auto milesimas = [](const Decimal& x) {
        const QString fraccion = QString(x.fraccion + QStringLiteral("000")).left(3);
        return QString(x.entero + fraccion).toLongLong() * (x.negativo ? -1 : 1);
    };
    const qint64 suma = milesimas(general) + milesimas(disp);
    const QString texto = QString::number(suma / 1000) + QLatin1Char('.') + QString::number(suma % 1000).rightJustified(3, QLatin1Char('0'));
    d->MAX_DESCUENTO->setText(Formatea_Texto_Numero(texto, QStringLiteral("##0.000")));
}

// ---------------------------------------------------------------------------------------------
// Contacts

void selCLIENTE::Leer_Contactos()
{
    CONTACTOS->Asigna_MaxRows(0);
    CONTACTOS->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select NOMBRE_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , TELEFONO_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , FAX_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , EMAIL_CONTACTO"));
    Agrega_SQL(QStringLiteral("     , PUESTO_CONTACTO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_EMPRESA"));
    Agrega_SQL(d->Condicion());
    // Grid line n is contact n.
    if (!Abre_Consulta(QStringLiteral(" Order by SEC_CONTACTO"))) return;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
        const int fila = CONTACTOS->MaxRows();
        for (int c = 1; c <= 5; ++c) CONTACTOS->Asigna_Texto(c, fila, Formatea_Campo(c));
        Agrega_Fila(CONTACTOS, true);
    }
}

bool selCLIENTE::Graba_Contactos()
{
    if (Modo_Forma == 2) return true;
    if (!TABS->isTabEnabled(Empresa_Tab)) return true;
    int n = 0;
    for (int i = 1; i <= CONTACTOS->MaxRows(); ++i) {
        if (Es_Fila_Vacia(CONTACTOS, i, true, 0, 0)) continue;
        if (Valida_Celdas(CONTACTOS, i, QStringLiteral("1,"), true, TABS, Empresa_Tab, true)) return false;
        if (n == 32767) {
            Muestra_Error(QStringLiteral("Un cliente puede tener como máximo 32767 contactos"));
            Activa_Celda(CONTACTOS, i, 1);
            return false;
        }
        ++n;
        QStringList c;
        for (int k = 1; k <= 5; ++k) c << Convierte_Texto_SQL(Codigo_Celda(CONTACTOS, k, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_EMPRESA(CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO, "
                                  "TELEFONO_CONTACTO, FAX_CONTACTO, EMAIL_CONTACTO, PUESTO_CONTACTO)"));
        Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + QString::number(n) + QStringLiteral(", ") + c.join(QStringLiteral(", ")) + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO) Do Update"));
        Agrega_SQL(QStringLiteral("   Set NOMBRE_CONTACTO   = Excluded.NOMBRE_CONTACTO"));
        Agrega_SQL(QStringLiteral("     , TELEFONO_CONTACTO = Excluded.TELEFONO_CONTACTO"));
        Agrega_SQL(QStringLiteral("     , FAX_CONTACTO      = Excluded.FAX_CONTACTO"));
        Agrega_SQL(QStringLiteral("     , EMAIL_CONTACTO    = Excluded.EMAIL_CONTACTO"));
        if (!Ejecuta_SQL(QStringLiteral("     , PUESTO_CONTACTO   = Excluded.PUESTO_CONTACTO"))) {
            Activa_Celda(CONTACTOS, i, -1);
            return false;
        }
    }
    // The stored contacts are exactly the grid's lines: numbers beyond them (blanked lines) go.
    if (!Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_EMPRESA") + d->Condicion() + QStringLiteral("   And SEC_CONTACTO > ")
                     + QString::number(n)))
        return false;
    Leer_Contactos();
    return true;
}

bool selCLIENTE::Elimina_Contactos()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_EMPRESA") + d->Condicion());
}

bool selCLIENTE::Del_CONTACTO()
{
    const int s = CONTACTOS->ActiveRow();
    const QString w = d->Condicion() + QStringLiteral(" And SEC_CONTACTO   = ") + QString::number(s);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_EMPRESA") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el contacto: ") + QString::number(s) + QStringLiteral("?"), false)
        != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Select GN_Elimina_Contacto_Cliente(p_codigo_empresa => ") + d->Literal_Empresa()
                       + QStringLiteral(", p_codigo_cliente => ") + d->Literal_Cliente() + QStringLiteral(", p_sec_contacto => ")
                       + QString::number(s) + QStringLiteral(")"));
}

void selCLIENTE::CONTACTOS_Correo()
{
    const Bloque b = CONTACTOS->Bloque_Seleccionado();
    const int desde = b.fila < 1 ? 1 : b.fila;
    const int hasta = b.fila2 < 1 ? CONTACTOS->MaxRows() : b.fila2;
    QStringList direcciones;
    for (int f = desde; f <= hasta && f <= CONTACTOS->MaxRows(); ++f) {
        const QString correo = CONTACTOS->Celda_Texto(4, f).trimmed();
        if (!correo.isEmpty()) direcciones << correo;
    }
    if (direcciones.isEmpty()) {
        Muestra_Error(QStringLiteral("No existen direcciones para preparar el correo electrónico, utilice otro(s) contactos que posean "
                                     "dirección electrónica"));
        return;
    }
    Abre_Documento(this, Direccion_Correo(direcciones));
}

// ---------------------------------------------------------------------------------------------
// Personal data and special dates

void selCLIENTE::Limpia_Persona()
{
    Selecciona_Codigo(d->GENERO_PERSONA, d->Omision("GENERO_PERSONA"));
    Selecciona_Codigo(d->ESTADO_CIVIL, d->Omision("ESTADO_CIVIL"));
    Vacia_Fecha(d->FECHA_NACIMIENTO);
    Vacia_Fecha(d->FECHA_ANIVERSARIO);
    d->NOMBRE_ESPOSO->clear();
}

void selCLIENTE::Leer_FECHAS()
{
    Limpia_Persona();
    Agrega_SQL(QStringLiteral("Select GENERO_PERSONA"));
    Agrega_SQL(QStringLiteral("     , ESTADO_CIVIL"));
    Agrega_SQL(QStringLiteral("     , FECHA_NACIMIENTO"));
    Agrega_SQL(QStringLiteral("     , FECHA_ANIVERSARIO"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_ESPOSO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_PERSONA"));
    if (Abre_Consulta(d->Condicion()) && !Resultado_BD.Fin()) {
        Selecciona_Codigo(d->GENERO_PERSONA, Resultado_BD.Texto(1));
        Selecciona_Codigo(d->ESTADO_CIVIL, Resultado_BD.Texto(2));
        Asigna_Fecha(d->FECHA_NACIMIENTO, Resultado_BD.Texto(3));
        Asigna_Fecha(d->FECHA_ANIVERSARIO, Resultado_BD.Texto(4));
        d->NOMBRE_ESPOSO->setText(Resultado_BD.Texto(5));
    }
    FECHAS->Asigna_MaxRows(0);
    FECHAS->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select FECHA_ESPECIAL"));
    Agrega_SQL(QStringLiteral("     , TIPO_EVENTO   "));
    Agrega_SQL(QStringLiteral("     , MOTIVO_ESPECIAL"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_FECHA"));
    Agrega_SQL(d->Condicion());
    if (!Abre_Consulta(QStringLiteral(" Order by FECHA_ESPECIAL"))) return;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
        const int fila = FECHAS->MaxRows();
        FECHAS->Asigna_Texto(1, fila, Formatea_Fecha_Usuario(QDate::fromString(Resultado_BD.Texto(1).left(10), Qt::ISODate)));
        Muestra_Codigo_Celda(FECHAS, Resultado_BD.Texto(2), 2, fila);
        FECHAS->Asigna_Texto(3, fila, Formatea_Campo(3));
        Agrega_Fila(FECHAS, true);
    }
}

bool selCLIENTE::Graba_FECHAS()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= FECHAS->MaxRows(); ++i) {
        if (Es_Fila_Vacia(FECHAS, i, true, 0, 0)) continue;
        if (Valida_Celdas(FECHAS, i, QStringLiteral("1,2,"), true, TABS, Persona, true)) return false;
        const QString f = Convierte_Texto_SQL(Codigo_Celda(FECHAS, 1, i), false, true);
        const QString t = Convierte_Texto_SQL(Codigo_Celda(FECHAS, 2, i));
        const QString m = Convierte_Texto_SQL(Codigo_Celda(FECHAS, 3, i));
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_FECHA"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL, TIPO_EVENTO, MOTIVO_ESPECIAL)"));
        Agrega_SQL(QStringLiteral("Values(") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ") + f
                   + QStringLiteral(", ") + t + QStringLiteral(", ") + m + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set TIPO_EVENTO = Excluded.TIPO_EVENTO, MOTIVO_ESPECIAL = Excluded.MOTIVO_ESPECIAL"))) {
            Activa_Celda(FECHAS, i, 1);
            return false;
        }
    }
    if (TABS->isTabEnabled(Persona)) {
        const QString g = Convierte_Texto_SQL(d->GENERO_PERSONA->currentIndex() < 0 ? QString() : Extrae_Codigo(d->GENERO_PERSONA));
        const QString e = Convierte_Texto_SQL(d->ESTADO_CIVIL->currentIndex() < 0 ? QString() : Extrae_Codigo(d->ESTADO_CIVIL));
        const QString s = Convierte_Texto_SQL(d->NOMBRE_ESPOSO);
        Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_PERSONA(CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL, "
                                  "FECHA_NACIMIENTO, FECHA_ANIVERSARIO, NOMBRE_ESPOSO)"));
        Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ")
                   + g + QStringLiteral(", ") + e + QStringLiteral(", ") + Literal_Fecha(d->FECHA_NACIMIENTO) + QStringLiteral(", ")
                   + Literal_Fecha(d->FECHA_ANIVERSARIO) + QStringLiteral(", ") + s + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE) Do Update"));
        Agrega_SQL(QStringLiteral("   Set GENERO_PERSONA    = Excluded.GENERO_PERSONA"));
        Agrega_SQL(QStringLiteral("     , ESTADO_CIVIL      = Excluded.ESTADO_CIVIL"));
        Agrega_SQL(QStringLiteral("     , FECHA_NACIMIENTO  = Excluded.FECHA_NACIMIENTO"));
        Agrega_SQL(QStringLiteral("     , FECHA_ANIVERSARIO = Excluded.FECHA_ANIVERSARIO"));
        if (!Ejecuta_SQL(QStringLiteral("     , NOMBRE_ESPOSO     = Excluded.NOMBRE_ESPOSO"))) return false;
    }
    Leer_FECHAS();
    return true;
}

bool selCLIENTE::Elimina_FECHAS()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_FECHA") + d->Condicion())
           && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_PERSONA") + d->Condicion());
}

bool selCLIENTE::Del_FECHAS()
{
    const QString fecha = FECHAS->Celda_Texto(1, FECHAS->ActiveRow()).trimmed();
    if (fecha.isEmpty()) return true;
    const QString w = QStringLiteral("     ") + d->Condicion() + QStringLiteral(" And FECHA_ESPECIAL = ")
                      + Convierte_Texto_SQL(fecha, false, true);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_FECHA ") + w)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la fecha: ") + fecha + QStringLiteral("?"), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_FECHA ") + w);
}

// ---------------------------------------------------------------------------------------------
// Notes, mail and web

void selCLIENTE::Leer_OBS()
{
    d->OBSERVACION_CLIENTE->clear();
    Agrega_SQL(QStringLiteral("Select OBSERVACION_CLIENTE"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE_OBS"));
    if (!Abre_Consulta(d->Condicion())) return;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) d->OBSERVACION_CLIENTE->setHtml(Resultado_BD.Texto(1));
}

bool selCLIENTE::Graba_OBS()
{
    if (Modo_Forma == 2) return true;
    if (d->OBSERVACION_CLIENTE->toPlainText().trimmed().isEmpty())
        return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_OBS") + d->Condicion());
    const QString r = Convierte_Rich_SQL(d->OBSERVACION_CLIENTE->toHtml());
    Agrega_SQL(QStringLiteral("Insert Into GN_CLIENTE_OBS"));
    Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_CLIENTE, OBSERVACION_CLIENTE)"));
    Agrega_SQL(QStringLiteral("Values (") + d->Literal_Empresa() + QStringLiteral(", ") + d->Literal_Cliente() + QStringLiteral(", ") + r
               + QStringLiteral(")"));
    return Ejecuta_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_CLIENTE) Do Update Set OBSERVACION_CLIENTE = Excluded.OBSERVACION_CLIENTE"));
}

bool selCLIENTE::Elimina_OBS()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_OBS") + d->Condicion());
}

void selCLIENTE::OBSERVACION_CLIENTE_Fuente()
{
    if (d->OBSERVACION_CLIENTE->isReadOnly()) return;
    Asigna_Fuente_Rich(d->OBSERVACION_CLIENTE, Banderas_Fuente, true);
}

void selCLIENTE::EMAIL_CLIENTE_DblClick()
{
    const QString correo = d->EMAIL_CLIENTE->text().trimmed();
    if (correo.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar un buzón de correo electrónico"));
        return;
    }
    QStringList direcciones;
    for (const QString& parte : correo.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!parte.trimmed().isEmpty()) direcciones << parte.trimmed();
    Abre_Documento(this, Direccion_Correo(direcciones));
}

void selCLIENTE::WEBSITE_CLIENTE_DblClick()
{
    QString pagina = d->WEBSITE_CLIENTE->text().trimmed();
    if (pagina.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar una dirección de internet"));
        return;
    }
    // Only web pages open from here: another scheme (a file, a program) is refused, and an address
    // without a scheme is taken as http.
    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch m = esquema.match(pagina);
    if (m.hasMatch()) {
        const QString nombre = m.captured(1).toLower();
        if (nombre != QLatin1String("http") && nombre != QLatin1String("https")) {
            Muestra_Error(QStringLiteral("Solo puede navegar a direcciones de internet (http o https): ") + pagina);
            return;
        }
    } else {
        pagina = QStringLiteral("http://") + pagina;
    }
    const QUrl url(pagina, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        Muestra_Error(QStringLiteral("Solo puede navegar a direcciones de internet (http o https): ") + d->WEBSITE_CLIENTE->text().trimmed());
        return;
    }
    Abre_Documento(this, url.toString(QUrl::FullyEncoded));
}

void selCLIENTE::Multiples_correos()
{
    QStringList direcciones;
    QString sin_direccion;
    bool marcado = false;
    for (int i = 1; i <= Registros->Total_Filas(); ++i) {
        QTreeWidgetItem* item = Registros->Item(i);
        if (item->checkState(0) != Qt::Checked) continue;
        if (!marcado) {
            marcado = true;
            if (Muestra_Confirmacion(QStringLiteral("Está seguro de asociar todos los clientes marcados a un correo electrónico?"), false)
                != Boton_Si)
                return;
        }
        const QString correo = ListaRegistros::Celda(item, 7).trimmed();
        if (!correo.isEmpty()) direcciones << correo;
        else sin_direccion += ListaRegistros::Celda(item, 2) + QLatin1Char('\r');
    }
    if (!marcado) {
        Muestra_Error(QStringLiteral("Debe marcar (en el cuadro del lado izquierdo de cada cliente) aquellos clientes que desea incluir "
                                     "en el correo electrónico"));
        return;
    }
    if (!sin_direccion.isEmpty())
        Muestra_Aviso(QStringLiteral("Los clientes que ha seleccionado y que se listan a continuación no seran incluidos en el correo "
                                     "electrónico porque NO POSEEN dirección electrónica:\r")
                      + sin_direccion);
    if (direcciones.isEmpty()) {
        Muestra_Error(QStringLiteral("No se encontró ninguna dirección electrónica en los clientes que ha seleccionado, no podrá enviar "
                                     "el correo electrónico."));
        return;
    }
    QStringList todas;
    for (const QString& correo : direcciones)
        for (const QString& parte : correo.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
            if (!parte.trimmed().isEmpty()) todas << parte.trimmed();
    Abre_Documento(this, Direccion_Correo(todas));
}
