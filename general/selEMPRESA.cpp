#include "general/selEMPRESA.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Imagenes.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/frmMenu.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolBar>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

using KVL_GN::frmMenu_GN;

namespace {

const QString Tabla_Logo = QStringLiteral("GN_EMPRESA_IMAGEN");
const QString Filtro_Imagenes = QStringLiteral("Imágenes (*.jpg *.bmp *.wmf *.tif)");

// The picture kinds the legal documents print; any case of the extension will do, nothing else
// (logo.jpeg is refused).
bool Formato_Soportado(const QString& archivo)
{
    static const QStringList extensiones = {QStringLiteral("JPG"), QStringLiteral("BMP"), QStringLiteral("WMF"),
                                            QStringLiteral("TIF")};
    return extensiones.contains(QFileInfo(archivo).suffix().toUpper());
}

QString Tag(const QObject* control) { return control->property("Tag").toString(); }

}  // namespace

struct selEMPRESA::Privado {
    QLineEdit* CODIGO_EMPRESA = nullptr;
    QComboBox* ESTADO_EMPRESA = nullptr;
    QGroupBox* frmLOGO = nullptr;
    QToolButton* Asociar_IMG = nullptr;
    QToolButton* cmdDEL_IMG = nullptr;
    QLabel* LOGO = nullptr;
};

selEMPRESA::selEMPRESA(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selEMPRESA"), QStringLiteral("Empresas del sistema"), parent),
      d(std::make_unique<Privado>())
{
    Por_Empresa = false;
    Administrador_Modifica = true;

    d->CODIGO_EMPRESA = Agrega_Clave(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código :"), 5);
    Agrega_Texto(QStringLiteral("NOMBRE_CORTO_EMPRESA"), QStringLiteral("Nombre corto :"), 20, false);
    Agrega_Multilinea(QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Nombre comercial :"), 80, true);
    Agrega_Multilinea(QStringLiteral("DIRECCION_EMPRESA"), QStringLiteral("Dirección :"), 80, false);
    Agrega_Texto(QStringLiteral("NIT_EMPRESA"), QStringLiteral("N.I.T. :"), 15, true);
    Agrega_Texto(QStringLiteral("TELEFONO_EMPRESA"), QStringLiteral("Teléfono(s) :"), 30, false);
    d->ESTADO_EMPRESA = Agrega_Estado(QStringLiteral("ESTADO_EMPRESA"), QStringLiteral("Estado :"));
    Llena_Combos();

    // The logo frame: its buttons and picture keep their design places; the frame itself takes
    // the height the fields leave.
    d->frmLOGO = new QGroupBox(QStringLiteral("Logotipo en documentos legales"), Mantenimiento);
    d->frmLOGO->setObjectName(QStringLiteral("frmLOGO"));
    d->frmLOGO->setProperty("Tag", QString());
    d->frmLOGO->setMinimumHeight(Pixeles(1995));
    d->Asociar_IMG = new QToolButton(d->frmLOGO);
    d->Asociar_IMG->setObjectName(QStringLiteral("Asociar_IMG"));
    d->Asociar_IMG->setProperty("Tag", QString());
    d->Asociar_IMG->setIcon(Imagen_Catalogo(QStringLiteral("CUSTOM9")));
    d->Asociar_IMG->setAccessibleName(QStringLiteral("Agregar logotipo"));
    d->Asociar_IMG->setToolTip(QStringLiteral("Agregar logotipo"));
    d->Asociar_IMG->setGeometry(Pixeles(30), Pixeles(240), Pixeles(345), Pixeles(315));
    d->cmdDEL_IMG = new QToolButton(d->frmLOGO);
    d->cmdDEL_IMG->setObjectName(QStringLiteral("cmdDEL_IMG"));
    d->cmdDEL_IMG->setIcon(Imagen_Catalogo(QStringLiteral("DEL")));
    d->cmdDEL_IMG->setAccessibleName(QStringLiteral("Eliminar logotipo"));
    d->cmdDEL_IMG->setToolTip(QStringLiteral("Eliminar logotipo"));
    d->cmdDEL_IMG->setGeometry(Pixeles(390), Pixeles(240), Pixeles(345), Pixeles(315));
    d->LOGO = new QLabel(d->frmLOGO);
    d->LOGO->setObjectName(QStringLiteral("LOGO"));
    d->LOGO->setProperty("Tag", QString());
    d->LOGO->setGeometry(Pixeles(30), Pixeles(600), 0, 0);
    Agrega_Detalle(d->frmLOGO, true);
    connect(d->Asociar_IMG, &QToolButton::clicked, this, [this] { Asociar_IMG_Click(); });
    connect(d->cmdDEL_IMG, &QToolButton::clicked, this, [this] { cmdDEL_IMG_Click(); });

    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Lista&do"), QStringLiteral("D"));

    // Design: the detail frame is 5235 twips wide at 4410, 900; the form is as tall as the detail needs.
    Mantenimiento->setGeometry(Pixeles(4410), Pixeles(900), Pixeles(5235), Pixeles(5745));
    const int alto = std::max(Pixeles(6780), Mantenimiento->y() + Mantenimiento->minimumSizeHint().height() + Pixeles(120));
    resize(Pixeles(10020), alto);
}

selEMPRESA::~selEMPRESA() = default;

void selEMPRESA::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_EMPRESA");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código"), 690, 0, c, 5, 0);
    Define_Columna(QStringLiteral("NOMBRE_CORTO_EMPRESA"), QStringLiteral("Nombre corto"), 1170, 0, c, 20, 0);
    Define_Columna(QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Nombre comercial"), 3660, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DIRECCION_EMPRESA"), QStringLiteral("Dirección"), 3870, 0, c, 80, 0);
    Define_Columna(QStringLiteral("NIT_EMPRESA"), QStringLiteral("N.I.T."), 945, 0, c, 15, 0);
    Define_Columna(QStringLiteral("TELEFONO_EMPRESA"), QStringLiteral("Teléfono(s)"), 1635, 0, c, 30, 0);
    Define_Columna(QStringLiteral("Case ESTADO_EMPRESA When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                   QStringLiteral("Estado"), 930, 0, c, 13, 0);
    Orden_Lista = QStringLiteral("1");
}

void selEMPRESA::Llena_Combos()
{
    QSignalBlocker bloqueo(d->ESTADO_EMPRESA);
    d->ESTADO_EMPRESA->clear();
    d->ESTADO_EMPRESA->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
}

void selEMPRESA::Refresh_data() {}

void selEMPRESA::Habilita_Campos()
{
    FormaCatalogo::Habilita_Campos();
    d->Asociar_IMG->setEnabled(Modo_Forma >= 1 && Modo_Forma <= 3);
    d->cmdDEL_IMG->setEnabled(Modo_Forma >= 1 && Modo_Forma <= 3);
}

void selEMPRESA::Limpiar()
{
    FormaCatalogo::Limpiar();
    // A cleared detail is a new company: no stored logo, and no picture chosen for another one.
    Vacia_Logo();
    Descarta_Pendiente();
}

void selEMPRESA::Registros_ItemClick(ItemLista* item)
{
    FormaCatalogo::Registros_ItemClick(item);
    LeeIMAGEN();
}

// ---------------------------------------------------------------------------------------------
// Logo

void selEMPRESA::Vacia_Logo()
{
    d->LOGO->clear();
    d->LOGO->resize(0, 0);
    d->LOGO->setProperty("Tag", QString());
}

void selEMPRESA::Descarta_Pendiente()
{
    d->frmLOGO->setProperty("Tag", QString());
    d->LOGO->setToolTip(QString());
}

void selEMPRESA::LeeIMAGEN()
{
    // A picture chosen while one company was shown never lands on another: every change of record
    // or mode drops it.
    Descarta_Pendiente();
    const QString codigo = d->CODIGO_EMPRESA->text().trimmed();
    if (Modo_Forma == 1 || codigo.isEmpty()) {
        Vacia_Logo();
        return;
    }
    d->LOGO->setProperty("Tag", QString());
    Carga_Imagen(Tabla_Logo, QStringLiteral("CODIGO_EMPRESA = ") + Convierte_Texto_SQL(codigo), d->LOGO,
                 QStringLiteral("D"));
}

void selEMPRESA::Asociar_IMG_Click()
{
    QString carpeta = Separa_Ruta(Tag(d->Asociar_IMG), false, false, false);
    for (;;) {
        QFileDialog dialogo(this);
        dialogo.setObjectName(QStringLiteral("CDialog"));
        dialogo.setNameFilter(Filtro_Imagenes);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        // Qt's own dialog: a platform one would bypass the dialog service that runs every modal window.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setDirectory(carpeta);
        // A cancelled dialog changes nothing: re-marking an earlier file could store another
        // company's logo on this one.
        if (Dialogos().Ejecuta_Modal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
        const QString archivo = dialogo.selectedFiles().constFirst();
        if (archivo.trimmed().isEmpty()) return;
        if (!Formato_Soportado(archivo)) {
            Muestra_Error(QStringLiteral("La imagen que ha seleccionado NO CORRESPONDE con los formatos que se pueden manejar, "
                                         "por favor utilize una imagen que corresponda a los formatos soportados"));
            carpeta = Separa_Ruta(archivo, false, false, false);
            continue;
        }
        d->Asociar_IMG->setProperty("Tag", archivo);
        d->LOGO->setToolTip(archivo);
        const QPixmap imagen(archivo);
        d->LOGO->setPixmap(imagen);
        d->LOGO->resize(imagen.size());
        d->frmLOGO->setProperty("Tag", QStringLiteral("*"));
        return;
    }
}

void selEMPRESA::cmdDEL_IMG_Click()
{
    if (Tag(d->LOGO).isEmpty()) {
        Muestra_Error(QStringLiteral("La empresa no posee logotipo a eliminar"));
        return;
    }
    if (Muestra_Confirmacion(QStringLiteral("La eliminación del logotipo de la empresa no tiene reversión. Está seguro de "
                                            "eliminarlo?"),
                             false)
        != Boton_Si)
        return;
    Agrega_SQL(QStringLiteral("Delete From GN_EMPRESA_IMAGEN"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Convierte_Texto_SQL(d->CODIGO_EMPRESA->text()));
    if (!Ejecuta_SQL(QString())) return;
    Descarta_Pendiente();
    d->Asociar_IMG->setProperty("Tag", QString());
    Vacia_Logo();
}

bool selEMPRESA::Graba_IMAGEN()
{
    const QString condicion = QStringLiteral("CODIGO_EMPRESA = ") + Convierte_Texto_SQL(d->CODIGO_EMPRESA->text());
    if (Modo_Forma == 2) {
        Agrega_SQL(QStringLiteral("Delete From GN_EMPRESA_IMAGEN"));
        Agrega_SQL(QStringLiteral(" Where ") + condicion);
        return Ejecuta_SQL(QString());
    }
    if (Tag(d->frmLOGO).isEmpty()) return true;
    return Guarda_Imagen(Tabla_Logo, condicion, Tag(d->Asociar_IMG), QStringLiteral("1,"),
                         Valores_Llave{{1, Valor_Llave(static_cast<const QWidget*>(d->CODIGO_EMPRESA))}});
}

// ---------------------------------------------------------------------------------------------
// Save

bool selEMPRESA::Graba()
{
    // The company row and its logo are saved together or not at all; a logo that cannot be stored
    // leaves the form as it was, with the picture still waiting.
    Transaccion transaccion;
    return transaccion.Abierta() && FormaCatalogo::Graba() && Graba_IMAGEN() && transaccion.Confirma();
}

void selEMPRESA::Despues_Grabar()
{
    Descarta_Pendiente();
    if (auto* menu = dynamic_cast<frmMenu_GN*>(Forma_Principal)) menu->Llena_empresas();
    // The refresh of the other open forms may have redefined the program-wide list columns.
    Datos_seleccion();
    // The record stays shown after a change: its logo is now the stored one (and can be deleted).
    if (Modo_Forma == 3) LeeIMAGEN();
}

void selEMPRESA::Opcion_Extra(const QString& clave)
{
    if (clave != QLatin1String("Listado")) return;
    Registros->setFocus();
    Ejecuta_Reporte(QStringLiteral("GN_Empresa"), QString(), QStringLiteral("Catálogo de empresas"), QStringLiteral("P"),
                    QString(), QStringLiteral("V"));
}

void selEMPRESA::Form_Resize()
{
    Coloca_Barra(Opciones, this);
    // List and detail side by side; the logo frame takes the detail's free height (its layout).
    Ajusta_Proporcion(this, QStringLiteral("H"));
}
