#pragma once
// The exchange of one stock document with the capture file of the off-line count. Export copies
// the template "maestros.mdb" to the document's file and writes into it the warehouses, locations,
// products and units that may be read; import adds the file's readings up per warehouse,
// location, product and unit into the document's lines, in one transaction, once the products
// recorded off line have been completed and created centrally.
//
// The caller pushes the kind (TM count, IC receipt with cost, MI stock movement, TB transfer),
// four keys and "E" or "I", shows the dialog modally and pops the success flag.
#include "frame/ui/ModoForma.h"

#include <QDialog>

#include <memory>

class Grid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

class parMOV_INVE_EI final : public QDialog, public ModoForma {
    Q_OBJECT
public:
    explicit parMOV_INVE_EI(QWidget* parent = nullptr);
    ~parMOV_INVE_EI() override;

    void Botones_ButtonClick(const QString& clave);
    void cmdDIALOG_Click();
    void cmdAGREGAR_Click();
    // The file's path in the folder (the remembered one when empty). On export, an existing file
    // is deleted when the user agrees, and "UNLOAD" is answered when not.
    QString Obtiene_Nombre(const QString& carpeta);
    void done(int resultado) override;

    QLabel* lblARCHIVO = nullptr;
    QLineEdit* ARCHIVO = nullptr;
    QPushButton* cmdDIALOG = nullptr;
    QLabel* IMG[2] = {nullptr, nullptr};
    QToolBar* Botones = nullptr;
    QGroupBox* frmNUEVOS = nullptr;
    Grid* NEW_PROD = nullptr;
    QPushButton* cmdAGREGAR = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void Form_Activate();
    bool Exporta_Info();
    bool Exporta_Archivo();
    bool Creamos_renombramos_DB();
    bool Sincroniza(const QString& tabla, int columnas, const QString& consulta, const QList<QVariant>& valores);
    bool Importa_Info();
    bool Valida_Datos();
    int Confirma_Importacion();
    bool Inicializa_Importacion(int codigo);
    bool Importa_Grupo(const QStringList& grupo, const QString& ubica_destino);
    bool Nuevos_productos();
    void Define_Grid();
    void Muestra_Nuevos(bool visibles);
    void Llena_Lista_Celda(int col, int fila);
    bool Crea_Producto(int fila);
    bool Marca_Creado(const QString& producto);
    struct Privado;
    std::unique_ptr<Privado> d;
};

// Opens the exchange of one document's capture file ("E" export, "I" import) and answers whether
// it completed; the caller's form mode is untouched. After a successful
// import the caller reads its lines again. Keys by kind: TM the count number; IC the branch, the
// receipt type and number; MI the warehouse, the movement type and number; TB the sending
// warehouse and the transfer number.
bool Intercambia_Captura(const QString& tipo, const QString& llave1, const QString& llave2, const QString& llave3,
                         const QString& modo, QWidget* padre = nullptr);
