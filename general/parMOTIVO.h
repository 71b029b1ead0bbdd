#pragma once
// Asks, before a document is cancelled or annulled, for the reason (an active reason code of one
// class of the company's GN_MOTIVO) and an optional remark. The caller pushes the keep-apostrophes
// flag and the class on the value stack and shows the dialog modally; it then pops the accepted
// flag and, when true, the remark and the reason code.
#include "frame/forms/FormaLista.h"
#include "frame/ui/ModoForma.h"

class QGroupBox;
class QPlainTextEdit;

class parMOTIVO : public FormaLista, public ModoForma {
    Q_OBJECT
public:
    explicit parMOTIVO(QWidget* parent = nullptr);
    ~parMOTIVO() override;

    void Llena_Motivo() { Llena(); }
    void done(int resultado) override;

    QGroupBox* FrmMOTIVO = nullptr;
    QGroupBox* frmOBS = nullptr;
    QPlainTextEdit* OBS = nullptr;

protected:
    // A reason dialog of another catalogue (the store's), under its own name.
    parMOTIVO(const QString& nombre, QWidget* parent);
    const QString& Clase() const { return clase_; }
    // Whether the search criterion and the sort order carry over from one use to the next;
    // otherwise every opening starts without them.
    bool Conserva_Busqueda = true;

    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_MOTIVO"); }
    QString Condicion() const override;
    QString Texto_Titulo() const override;

private:
    QString clase_;
    bool conserva_apostrofes_ = false;
    QString motivo_;
    bool cerrado_ = false;
};
