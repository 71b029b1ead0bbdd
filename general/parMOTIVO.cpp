/*
 * Shows a dialog that makes the user pick a reason for cancelling a document and lets them add a
 * remark. Arguments and results travel over the value stack: Carga_Argumentos pops the class of
 * transaction and the apostrophe flag, and done pushes the answer. The class decides both which
 * reasons Condicion lets into the list and the text Texto_Titulo gives. Search and sort state is
 * read from a static table when the arguments load and written back when the dialog closes.
 */
#include "general/parMOTIVO.h"

#include "frame/db/Literales.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Multilinea.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The dialog is one for the whole run: its search and sort state carry over from one use to the next.
struct Estado_Busqueda {
    QString criterio;
    int columna = 0;
    int fila = 1;
    QString orden;
};
Estado_Busqueda& Estado(const QString& dialogo)
{
    // An unknown name gets a fresh entry: no criterion, column 0, row 1. A later insertion may
    // move the entries, so use the reference at once or copy it, and don't keep it.
    static QHash<QString, Estado_Busqueda> estados;
    return estados[dialogo];
}

}  // namespace

parMOTIVO::parMOTIVO(QWidget* parent) : parMOTIVO(QStringLiteral("parMOTIVO"), parent) {}

parMOTIVO::parMOTIVO(const QString& nombre, QWidget* parent) : FormaLista(nombre, QStringLiteral("Anulación de: "), parent)
{
    setSizeGripEnabled(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(Pixeles(6720), Pixeles(3495));
    Boton_Barra(Botones, QStringLiteral("Aceptar"))->setToolTip(QStringLiteral("Procesar cancelación de documento"));
    Boton_Barra(Botones, QStringLiteral("Cancelar"))->setToolTip(QStringLiteral("Detener cancelación de documento"));

    FrmMOTIVO = new QGroupBox(QStringLiteral("Seleccione un motivo por el cual está cancelando la transacción"), this);
    FrmMOTIVO->setObjectName(QStringLiteral("FrmMOTIVO"));
    frmOBS = new QGroupBox(QStringLiteral("Comentarios adicionales en cancelación"), this);
    frmOBS->setObjectName(QStringLiteral("frmOBS"));
    OBS = new QPlainTextEdit(frmOBS);
    OBS->setObjectName(QStringLiteral("OBS"));
    // Tab moves on to the next control instead of putting a tab character into the remark.
    OBS->setTabChangesFocus(true);
    OBS->setFixedHeight(Pixeles(495));
    Limita_Largo(OBS, 80);
    (new QVBoxLayout(frmOBS))->addWidget(OBS);

    // The list moves into its frame, the remark's frame goes below it, above the buttons.
    auto* capa = static_cast<QVBoxLayout*>(layout());
    // The list must leave the form's own layout before the frame's layout takes it. With stretch
    // 1, its frame gets the spare height.
    capa->removeWidget(Registros);
    (new QVBoxLayout(FrmMOTIVO))->addWidget(Registros);
    capa->insertWidget(0, FrmMOTIVO, 1);
    capa->insertWidget(1, frmOBS);
}

parMOTIVO::~parMOTIVO() = default;

void parMOTIVO::Carga_Argumentos()
{
    // The pops run in reverse of the caller's pushes: the flag has to be pushed first and the
    // class last.
    clase_ = Desapila_Valor().toString();
    conserva_apostrofes_ = Desapila_Valor().toBool();
    // With it, Enter accepts the dialog.
    Modo_Forma = 3;
    const Estado_Busqueda estado = Conserva_Busqueda ? Estado(objectName()) : Estado_Busqueda{};
    mnuSearch->Criterio_Busqueda = estado.criterio;
    mnuSearch->Columna_Busqueda = estado.columna;
    mnuSearch->Fila_Busqueda = estado.fila;
    Orden_Actual = estado.orden;
}

void parMOTIVO::Define_Columnas()
{
    Limpia_Columnas();
    Define_Columna(QStringLiteral("VALOR_MOTIVO"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_MOTIVO"), QStringLiteral("Descripción motivo"), 3930, 0, QStringLiteral("C"), 80,
                   0);
}

// Starts with " And ", so it only works appended to an existing condition. Only reasons of this
// class in state 'A' pass.
QString parMOTIVO::Condicion() const
{
    return QStringLiteral(" And TIPO_MOTIVO = ") + Convierte_Texto_SQL(clase_) + QStringLiteral(" And ESTADO_MOTIVO = 'A'");
}

// Class "ANFAC" gives "Factura"; a class not in the table gives an empty text.
QString parMOTIVO::Texto_Titulo() const
{
    static const std::pair<const char*, const char*> nombres[] = {{"TRASB", "Traslado entre bodegas"},
                                                                  {"TOMAF", "Toma física"},
                                                                  {"SOLVT", "Solicitud de venta"},
                                                                  {"ANFAC", "Factura"},
                                                                  {"ANDEV", "Devolución"}};
    for (const auto& [clase, nombre] : nombres)
        if (clase_ == QLatin1String(clase)) return QString::fromUtf8(nombre);
    return {};
}

void parMOTIVO::done(int resultado)
{
    // A second call after closing would push the results again.
    if (cerrado_) return;
    // The list's Aceptar has just pushed the chosen row's code: it is held here, so that a close the
    // user refuses leaves nothing on the stack. Any close but Aceptar is a cancellation.
    if (resultado == QDialog::Accepted && Aceptado) motivo_ = Desapila_Valor().toString().trimmed();
    else Aceptado = false;
    if (Aceptado && OBS->toPlainText().trimmed().isEmpty()
        && Muestra_Confirmacion(QStringLiteral("Está seguro de no ampliar con comentarios, la cancelación?"), false) != Boton_Si) {
        OBS->setFocus();
        return;
    }
    // Set only once the confirmation has passed, so that after a refusal the dialog can still be
    // accepted or cancelled.
    cerrado_ = true;
    Estado(objectName()) = {mnuSearch->Criterio_Busqueda, mnuSearch->Columna_Busqueda, mnuSearch->Fila_Busqueda, Orden_Actual};
    if (Aceptado) {
        QString observacion = OBS->toPlainText();
        // Each apostrophe becomes one space, so the length stays the same: "d'agua" turns into "d
        // agua".
        if (!conserva_apostrofes_ && observacion.contains(QLatin1Char('\''))) {
            observacion.replace(QLatin1Char('\''), QLatin1Char(' '));
            Muestra_Aviso(QStringLiteral("Se reemplazaron los apóstrofes (') por espacios en blanco"));
        }
        // The caller pops in reverse: accepted flag, remark, code. After a cancellation neither
        // code nor remark is there, so the flag must be checked first.
        Apila_Valor(motivo_);
        Apila_Valor(observacion);
    }
    // Keeps the placement and the columns under the class's title and pushes the accepted flag.
    FormaLista::done(resultado);
}
